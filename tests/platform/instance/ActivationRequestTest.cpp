/*
 * Checks the one-line text form of a request in both directions, and the launch time read from the
 * end of a startup id. Whole requests are compared, so a field that was left out shows as an empty
 * string. Decode takes the line without its newline while Encode ends its line with one, hence the
 * cut of one character in the round trip.
 */
#include "ActivationRequest.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ActivationRequest, LinesReadAsRequestsOrNot) {
    struct Row {
        const char* line;
        std::optional<ActivationRequest> expected;
    };
    // A field that is unknown, empty or holds a control or non-ASCII byte is left out without
    // rejecting the line; a wrong first word rejects it.
    const Row rows[] = {
        {"activate", ActivationRequest{}},
        {"activate x11=kicker-7-host_TIME42 wayland=2f1c9e",
         ActivationRequest{"kicker-7-host_TIME42", "2f1c9e"}},
        {"activate wayland=abc x11=def", ActivationRequest{"def", "abc"}},
        {"activate colour=red wayland=abc", ActivationRequest{"", "abc"}},
        {"activate wayland=", ActivationRequest{}},
        {"activate wayland=ab\x01", ActivationRequest{}},
        {"activate wayland=\xc3\xa9t\xc3\xa9", ActivationRequest{}},
        {"activatex", std::nullopt},
        {"ACTIVATE", std::nullopt},
        {"", std::nullopt},
        {"hello activate", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(ActivationRequest::Decode(row.line), row.expected);
    }
}

TEST(ActivationRequest, AnEncodedRequestReadsBackAndLeavesOutWhatCouldEndOrSplitTheLine) {
    const ActivationRequest request{"launcher-12-host-Dazuvuz-0_TIME1234", "f00d"};
    const std::string line = request.Encode();
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(ActivationRequest::Decode(std::string_view(line).substr(0, line.size() - 1)), request);

    const ActivationRequest hostile{"id\nactivate wayland=forged", "two words"};
    EXPECT_EQ(hostile.Encode(), "activate\n");
    EXPECT_EQ((ActivationRequest{std::string(513, 'a'), ""}.Encode()), "activate\n") << "too long";
}

TEST(ActivationRequest, TheLaunchTimeOfAStartupId) {
    // The digits after the last _TIME must run to the end of the id and fit 32 bits: 4294967295 is
    // read, 4294967296 gives 0.
    const std::pair<const char*, std::uint32_t> rows[] = {
        {"launcher-12-host-Dazuvuz-0_TIME1234", 1234},
        {"a_TIME1_TIME99", 99},
        {"a_TIME4294967295", 4294967295u},
        {"a_TIME4294967296", 0},
        {"a_TIME12b", 0},
        {"a_TIME", 0},
        {"noTime", 0},
        {"", 0},
    };
    for (const auto& [id, time] : rows) {
        SCOPED_TRACE(id);
        EXPECT_EQ((ActivationRequest{id, ""}.StartupTime()), time);
    }
}
