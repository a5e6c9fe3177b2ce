#pragma once

namespace Game {

// Something that plays by itself once asked; nothing waits for it.
class IAnimation {
public:
    virtual ~IAnimation() = default;
    virtual void Play() = 0;

protected:
    IAnimation() = default;
    IAnimation(const IAnimation&) = default;
    IAnimation& operator=(const IAnimation&) = default;
};

}  // namespace Game
