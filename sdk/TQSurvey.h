/*
 * Declares the survey facade and the two answers its delegate can receive: success with a message,
 * or failure with an error.
 */
#pragma once

#include <string>

#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQError.h"
#include "sdk/TQFacade.h"

namespace tessaro {

// The SDK's in-app survey.
class TQSurvey : public TQFacade<TQSurvey> {
public:
    static constexpr std::string_view kJavaClass = "com.tessaro.sdk.vessa3d.TQSurveyWrapper";

    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void OnSurveySubmitSuccess(const std::string& msg) = 0;
        virtual void OnSurveySubmitFail(const TQError& error) = 0;
    };

    TQSurvey();

    // The delegate must not be null; the registration carries an error text for that case.
    void SetDelegate(IDelegate* delegate);

private:
    TQAndroidWrapper wrapper_;
};

}  // namespace tessaro
