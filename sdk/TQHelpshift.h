#pragma once

#include <string>

#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQFacade.h"

namespace tessaro {

// The SDK's help desk: conversations, FAQs and the tags sent along.
class TQHelpshift : public TQFacade<TQHelpshift> {
public:
    static constexpr std::string_view kJavaClass = "com.tessaro.sdk.vessa3d.TQHelpshiftWrapper";

    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void qpDidReceiveUnreadMessagesCount(int count) = 0;
    };

    TQHelpshift();

    void SetDelegate(IDelegate* delegate);
    void ShowConversation();
    void ShowFAQs();
    void SetCustomTags(const std::string& tagsJson);

private:
    TQAndroidWrapper wrapper_;
};

}  // namespace tessaro
