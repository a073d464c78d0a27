/*
 * Receives the SDK's onCommonResult calls from Java and moves their text to the main thread, where
 * the receiver's function handles it. Invoke only checks the call and queues the work. The queued
 * task holds its own copies of the receiver name, function and text, so it does not depend on the
 * proxy still existing when it runs.
 */
#include "sdk/TQCallbackProxy.h"

#include "platform/android/JavaException.h"
#include "sdk/TQJson.h"
#include "sdk/TQSdk.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

TQCallbackProxy::TQCallbackProxy(std::string receiver, std::function<void(const std::string&)> receive)
    : JavaProxy(std::string(kInterface)), receiver_(std::move(receiver)), receive_(std::move(receive)) {}

std::shared_ptr<TQCallbackProxy> TQCallbackProxy::Whole(std::string receiver,
                                                        std::function<void(const std::string&)> receive) {
    // Copied first, because `receiver` is moved into the proxy while the lambda needs the name
    // too.
    std::string name = receiver;
    return std::make_shared<TQCallbackProxy>(
        std::move(receiver), [name = std::move(name), receive = std::move(receive)](const std::string& text) {
            TQCallback::DispatchText(text, name, receive);
        });
}

android::JavaValue TQCallbackProxy::Invoke(std::string_view method, const android::JavaArgs& args) {
    // The size check must come before args[0] is read.
    if (method != "onCommonResult" || args.size() != 1 || !std::holds_alternative<std::string>(args[0])) {
        throw android::JavaException(std::string(kInterface) + " has no method " + std::string(method));
    }
    // Even the debug line waits for the drain: the engine's console may be going while this thread runs.
    TQSdk::MainThreadEnqueue(
        [receiver = receiver_, receive = receive_, text = std::get<std::string>(args[0])] {
            TQSdkUtils::LogDebug(receiver + " onCommonResult: " + TQJson::Redact(text));
            receive(text);
        });
    // An empty value, returned without waiting for the handler's result.
    return {};
}

}  // namespace tessaro
