/*
 * Runs a cpp-httplib server on a loopback port in a background thread. Its POST handler records
 * each request, waits while hold() is in effect, then answers with the status and body last set by
 * answer(). requests_, status_, body_ and holding_ are shared between handler threads and the test
 * thread under mutex_. The destructor releases held handlers before stopping, so stop and join do
 * not wait on them.
 */
#include "scripted_http_server.h"

#include <chrono>

#include <gtest/gtest.h>

namespace mirabo::testing {

ScriptedHttpServer::ScriptedHttpServer() {
  server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    requests_.push_back({request.method, request.path, request.get_header_value("Content-Type"),
                         request.get_header_value("Accept"), request.body});
    // The wait gives up the lock, so further requests are still recorded while one is held.
    released_.wait(lock, [this] { return !holding_; });
    response.status = status_;
    response.set_content(body_, "application/json");
  });
  // Listening from here on: connections wait in the backlog until the thread accepts them.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() ends only a server that has started accepting.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(server_.is_running()) << "the scripted server did not start";
}

ScriptedHttpServer::~ScriptedHttpServer() {
  release();
  server_.stop();
  thread_.join();
}

QString ScriptedHttpServer::origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

void ScriptedHttpServer::answer(int status, std::string body) {
  const std::lock_guard lock(mutex_);
  status_ = status;
  body_ = std::move(body);
}

void ScriptedHttpServer::hold() {
  const std::lock_guard lock(mutex_);
  holding_ = true;
}

void ScriptedHttpServer::release() {
  {
    const std::lock_guard lock(mutex_);
    holding_ = false;
  }
  released_.notify_all();
}

std::vector<ScriptedHttpServer::Request> ScriptedHttpServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace mirabo::testing
