#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineSystem.h"

namespace engine {

class World;

// One GET of a location: a path (the shipped-data folder joined with a file name) or a file:// URL.
// The bytes are read on a background thread; the request is polled once per frame at the start of the
// frame, so IsDone turns true between frames. This engine has no network: other schemes fail with a
// network error, as an unreachable host would.
class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    bool IsDone() const { return _result != Result::InProgress; }
    Result GetResult() const { return _result; }
    // The error text of a failed request ("Cannot connect to destination host", "HTTP/1.1 404 Not Found").
    const std::string& Error() const { return _error; }
    const std::vector<unsigned char>& Bytes() const { return _bytes; }
    const std::string& Location() const { return _location; }

private:
    friend class WebRequests;
    struct Outcome {
        Result result = Result::Success;
        std::string error;
        std::vector<unsigned char> bytes;
    };

    std::string _location;
    Result _result = Result::InProgress;
    std::string _error;
    std::vector<unsigned char> _bytes;
    std::future<Outcome> _reading;
};

class WebRequests final : public EngineSystem {
public:
    explicit WebRequests(World& world);
    ~WebRequests() override;

    // Starts the request at once; keep the pointer to poll it.
    std::shared_ptr<WebRequest> Get(std::string location);

    void BeginFrame() override;

private:
    World& _world;
    std::vector<std::shared_ptr<WebRequest>> _pending;
};

} // namespace engine
