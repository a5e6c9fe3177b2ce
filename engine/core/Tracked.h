#pragma once

#include <memory>

namespace Engine {

// Something whose end others can notice: handles (Ref) hold a weak view of its token, which dies with it.
// Copies get a token of their own.
class Tracked {
public:
    Tracked() : token_(std::make_shared<char>()) {}
    Tracked(const Tracked&) : token_(std::make_shared<char>()) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;

    std::weak_ptr<const void> LifetimeToken() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

}  // namespace Engine
