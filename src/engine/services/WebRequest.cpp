/*
 * Reads local files behind a request that callers poll. Get starts the read with std::async, and
 * BeginFrame moves each finished outcome from its future into the request. The reading task works
 * on its own copy of the location and never touches the request, so the request's getters need no
 * lock.
 */
#include "engine/services/WebRequest.h"


#include "engine/Compat.h"
#include "engine/DataFile.h"
#include "engine/World.h"

namespace engine {
WebRequests::WebRequests(World& world) : _world(world) {}

WebRequests::~WebRequests()
{
    // A caller may hold a request for longer than this object lives, so unfinished reads are
    // waited for here. A deferred read runs inside the wait.
    for (auto& request : _pending)
        if (request->_reading.valid())
            request->_reading.wait();
}

std::shared_ptr<WebRequest> WebRequests::Get(std::string location)
{
    auto request = std::make_shared<WebRequest>();
    request->_location = location;
    // Without threads the read runs on the main thread, at the start of the next frame.
    const std::launch launch = HasThreads ? std::launch::async : std::launch::deferred;
    request->_reading = std::async(launch, [location = std::move(location)] {
        WebRequest::Outcome outcome;
        std::string path = location;
        if (path.starts_with("file://")) {
            path.erase(0, 7);
        } else if (path.find("://") != std::string::npos) {
            outcome.result = WebRequest::Result::ConnectionError;
            outcome.error = "Cannot connect to destination host";
            return outcome;
        }
        std::string text, problem;
        if (!ReadDataFile(path, text, problem)) {
            outcome.result = WebRequest::Result::ProtocolError;
            outcome.error = "HTTP/1.1 404 Not Found";
            return outcome;
        }
        outcome.bytes.assign(text.begin(), text.end());
        return outcome;
    });
    _pending.push_back(request);
    return request;
}

void WebRequests::BeginFrame()
{
    // Fixed-step runs wait for the reading, so a request always completes in the same frame.
    const bool wait = dynamic_cast<FixedStepClock*>(&_world.GetClock()) != nullptr;
    std::erase_if(_pending, [wait](const std::shared_ptr<WebRequest>& request) {
        // A deferred read reports `deferred` rather than `timeout`, so it passes this test and
        // get() below runs it on this thread.
        if (!wait && request->_reading.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
            return false;
        WebRequest::Outcome outcome = request->_reading.get();
        request->_result = outcome.result;
        request->_error = std::move(outcome.error);
        request->_bytes = std::move(outcome.bytes);
        return true;
    });
}

} // namespace engine
