#pragma once
// A window made on first use: start-up then pays only for the window it shows.

#include <functional>
#include <memory>
#include <utility>

namespace kommaflink {

template <typename T> class LazyWindow {
public:
    using Maker = std::function<std::unique_ptr<T>()>;

    // Made by make on the first Get, owned from then on.
    explicit LazyWindow(Maker make) : make_(std::move(make)) {}
    // A window that exists already and stays the caller's.
    explicit LazyWindow(T& existing) : window_(&existing) {}

    T& Get() {
        if (window_ == nullptr) {
            owned_ = make_();
            window_ = owned_.get();
        }
        return *window_;
    }
    // The window when it has been made, else null.
    T* IfMade() const { return window_; }

private:
    Maker make_;
    std::unique_ptr<T> owned_;
    T* window_ = nullptr;
};

} // namespace kommaflink
