/*
 * Resets the facade layer between tests by calling each part's own reset in turn. A new facade
 * with a kept instance needs its line here.
 */
#include "sdk/TQFacades.h"

#include "sdk/TQAccount.h"
#include "sdk/TQAdjust.h"
#include "sdk/TQAppRate.h"
#include "sdk/TQFacebook.h"
#include "sdk/TQFirebaseDynamicLink.h"
#include "sdk/TQGoogleAnalytics.h"
#include "sdk/TQHelpshift.h"
#include "sdk/TQRemoteConfig.h"
#include "sdk/TQSdk.h"
#include "sdk/TQSdkUtils.h"
#include "sdk/TQSettings.h"
#include "sdk/TQSurvey.h"
#include "sdk/TQThinkingGame.h"

namespace tessaro {

void TQFacades::ResetForTesting() {
    TQAccount::ResetForTesting();
    TQAdjust::ResetForTesting();
    TQAppRate::ResetForTesting();
    TQFacebook::ResetForTesting();
    TQFirebaseDynamicLink::ResetForTesting();
    TQGoogleAnalytics::ResetForTesting();
    TQHelpshift::ResetForTesting();
    TQRemoteConfig::ResetForTesting();
    TQSdkUtils::ResetForTesting();
    TQSurvey::ResetForTesting();
    TQThinkingGame::ResetForTesting();
    // TQSdk also keeps state outside its instance, so the plain ResetForTesting would leave its
    // queue, delegate and flags behind.
    TQSdk::ResetStateForTesting();
    TQSettings::ResetForTesting();
}

}  // namespace tessaro
