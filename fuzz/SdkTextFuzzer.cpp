// The texts that the maker's SDK hands over inside its callbacks, read by each of their readers:
// push messages, dynamic links, remote tables with their typed values, errors, sessions and social
// users; what was read is written out again as the program writes it.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "hub/RemoteTable.h"
#include "sdk/DynamicLinkResult.h"
#include "sdk/PushMessage.h"
#include "sdk/TQError.h"
#include "sdk/TQSession.h"
#include "sdk/TQSocialUser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bingo::fuzz::QuietEngine();  // the readers log what they refuse
    const std::string_view text = bingo::fuzz::Text(data, size);
    bingo::fuzz::Expect([&] { bingo::PushMessage::Parse(text); });
    bingo::fuzz::Expect([&] { bingo::DynamicLinkResult::Parse(text); });
    bingo::fuzz::Expect([&] {
        if (auto table = bingo::RemoteTable::Parse(text)) {
            for (bingo::RemoteTableRow& row : table->rows) {
                for (bingo::RemoteTableProperty& property : row.props)
                    bingo::fuzz::Expect([&] { property.GetValue(table->name); });
            }
        }
    });
    bingo::fuzz::Expect([&] { tessaro::TQError::FromMessage(text).ToJsonString(); });
    bingo::fuzz::Expect([&] {
        if (const auto session = tessaro::TQSession::FromMessage(text)) session->ToJsonString();
    });
    bingo::fuzz::Expect([&] {
        if (const auto user = tessaro::TQSocialUser::FromMessage(text)) user->ToString();
    });
    return 0;
}
