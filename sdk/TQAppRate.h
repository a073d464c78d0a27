/*
 * Declares the rating facade: one operation that opens the store's review through Java, and a
 * delegate told whether the user chose feedback, rating or close. The operation returns nothing,
 * so set the delegate before calling it to receive the choice.
 */
#pragma once

#include <string>

#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQFacade.h"

namespace tessaro {

// The store's in-app rating prompt.
class TQAppRate : public TQFacade<TQAppRate> {
public:
    static constexpr std::string_view kJavaClass = "com.tessaro.sdk.vessa3d.TQAppRateWrapper";

    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void OnAppRateClickFeedback(const std::string& msg) = 0;
        virtual void OnAppRateClickRate(const std::string& msg) = 0;
        virtual void OnAppRateClickClose(const std::string& msg) = 0;
    };

    TQAppRate();

    void SetDelegate(IDelegate* delegate);
    void inAppReviewStore();

private:
    TQAndroidWrapper wrapper_;
};

}  // namespace tessaro
