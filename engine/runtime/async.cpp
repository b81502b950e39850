/*
 * Logs an exception that escaped asynchronous work, with its message when it derives from
 * std::exception and a generic line otherwise.
 */
#include <mirabo/engine/async.h>

#include <stdexcept>

namespace mirabo::engine {

void reportUnhandledAsyncError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    qWarning().noquote() << "Unhandled asynchronous error: " + QString::fromUtf8(e.what());
  } catch (...) {
    qWarning().noquote() << "Unhandled asynchronous error: unknown failure";
  }
}

}  // namespace mirabo::engine
