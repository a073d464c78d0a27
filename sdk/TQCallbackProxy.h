#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/android/JavaProxy.h"
#include "platform/engine/Tracked.h"
#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQCallback.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

// The Java callback object that every facade hands to its `setDelegate`: it implements
// "com.tessaro.sdk.vessa3d.core.TQSDKVessaCallBack", whose one method `onCommonResult(text)` the SDK
// calls on threads of its own. It touches nothing but the facade layer's thread-safe queue, and logs
// nothing there: the text is logged and handled by `receive` on the main thread, in the next
// per-frame drain.
class TQCallbackProxy final : public android::JavaProxy {
public:
    static constexpr std::string_view kInterface = "com.tessaro.sdk.vessa3d.core.TQSDKVessaCallBack";

    TQCallbackProxy(std::string receiver, std::function<void(const std::string&)> receive);

    // A proxy whose texts are parsed and routed by callback name to `delegate`. A delegate that is
    // `engine::Tracked` is watched: a text that arrives after it went reaches nobody.
    template <class Delegate>
    static std::shared_ptr<TQCallbackProxy> Routing(std::string receiver, Delegate* delegate,
                                                    const TQCallback::Routes<Delegate>& routes) {
        return std::make_shared<TQCallbackProxy>(
            std::move(receiver), [delegate, life = WatchOf(delegate), &routes](const std::string& text) {
                if (life && life->expired()) return;
                TQCallback::Dispatch(text, *delegate, routes);
            });
    }
    // Hands a routing proxy for `delegate` to the wrapper's Java `setDelegate`; a null delegate logs
    // `nullText` as an error instead. True when the delegate was handed over.
    template <class Delegate>
    static bool Register(const TQAndroidWrapper& wrapper, std::string receiver, Delegate* delegate,
                         const TQCallback::Routes<Delegate>& routes, std::string_view nullText) {
        if (delegate == nullptr) {
            TQSdkUtils::LogError(nullText);
            return false;
        }
        wrapper.Call("setDelegate", Routing(std::move(receiver), delegate, routes));
        return true;
    }
    // The same for receivers of whole texts: `method` of `callback` gets each text unparsed. A second
    // callback replaces the first, with a warning. (`receiver` is moved on; clang-tidy 14 does not see
    // a move inside a template.)
    template <class Callback>
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    static bool RegisterWhole(const TQAndroidWrapper& wrapper, std::string receiver, Callback* callback,
                              Callback*& current, void (Callback::*method)(const std::string&)) {
        if (callback == nullptr) {
            TQSdkUtils::LogError(" `sdkDelegate` must not be null.");
            return false;
        }
        if (current != nullptr) TQSdkUtils::LogWarn(" Delegate has already been set.");
        current = callback;
        wrapper.Call("setDelegate", Whole(std::move(receiver), [callback, life = WatchOf(callback),
                                                                method](const std::string& text) {
                         if (life && life->expired()) return;
                         (callback->*method)(text);
                     }));
        return true;
    }
    // A proxy whose texts reach `receive` whole, unparsed.
    static std::shared_ptr<TQCallbackProxy> Whole(std::string receiver,
                                                  std::function<void(const std::string&)> receive);

    android::JavaValue Invoke(std::string_view method, const android::JavaArgs& args) override;

private:
    // The liveness token of a receiver that has one.
    template <class Receiver>
    static std::optional<engine::Liveness> WatchOf(Receiver* receiver) {
        const engine::Tracked* tracked = nullptr;
        if constexpr (std::is_base_of_v<engine::Tracked, Receiver>) {
            tracked = receiver;
        } else if constexpr (std::is_polymorphic_v<Receiver>) {
            tracked = dynamic_cast<const engine::Tracked*>(receiver);
        }
        if (tracked == nullptr) return std::nullopt;
        return tracked->Watch();
    }

    std::string receiver_;  // the facade, for log lines
    std::function<void(const std::string&)> receive_;
};

}  // namespace tessaro
