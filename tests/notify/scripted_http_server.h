// A test double of the content server, for answers that mirabo-content-server cannot give and
// for what it does not record: an HTTP server on loopback inside the test process that answers
// every POST with a scripted answer and records each request as it arrived.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QString>

#include <httplib.h>

namespace mirabo::testing {

class ScriptedHttpServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string contentType;
    std::string accept;
    std::string body;
  };

  ScriptedHttpServer();
  ~ScriptedHttpServer();
  ScriptedHttpServer(const ScriptedHttpServer&) = delete;
  ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

  QString origin() const;
  void answer(int status, std::string body);
  // Keeps every answer back until release() or the end of the server: a server that accepts
  // and does not answer.
  void hold();
  void release();
  std::vector<Request> requests() const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
  int status_ = 200;
  std::string body_ = "{}";
  std::vector<Request> requests_;
};

}  // namespace mirabo::testing
