#pragma once

#include <string>

namespace pkg {

// Answered by the application: which bundle files ship inside the app.
class IQueryServices {
public:
    virtual ~IQueryServices() = default;
    virtual bool QueryStreamingAssets(const std::string& fileName) = 0;
};

}  // namespace pkg
