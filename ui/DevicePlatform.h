#pragma once

namespace bingo {

// The platform the app runs on, from the engine's platform word ("Android"; "IPhonePlayer" or
// "iOS" for iOS; anything else is another platform, such as a desktop build).
class DevicePlatform {
public:
    enum class Kind { Android, IOS, Other };

    static Kind Current();
    static bool IsAndroid() { return Current() == Kind::Android; }
    static bool IsIOS() { return Current() == Kind::IOS; }
};

}  // namespace bingo
