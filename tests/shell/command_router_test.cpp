/*
 * Checks that a command goes to the first target in a list that handles its id, and that this
 * target's answer also decides whether the command is enabled. The fake targets hold a table of
 * ids and append to one shared log string, so the log shows which of them ran. The router gets its
 * list from a callback that reads a flag, so flipping the flag reroutes a router that already
 * exists.
 */
#include "shell/command_router.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
// A target that handles the ids it was given, enabled or not, and logs what ran.
class FakeTarget : public CommandTarget {
public:
    FakeTarget(std::string name, std::map<int, bool> handled, std::string& log)
        : m_name(std::move(name)), m_handled(std::move(handled)), m_log(log)
    {
    }
    bool onCommand(int id) override
    {
        // Looks at the key and not at the flag: a disabled id would still be logged if it got
        // here, so the empty log for id 2 proves that the router did not call the handler.
        if (!m_handled.count(id))
            return false;
        m_log += m_name + ":" + std::to_string(id) + " ";
        return true;
    }
    void updateCommand(int id, CommandState& state) override
    {
        // An id outside the table leaves `state` as it came in.
        const auto it = m_handled.find(id);
        if (it != m_handled.end())
            state = CommandState::of(it->second);
    }

private:
    std::string m_name;
    std::map<int, bool> m_handled;
    std::string& m_log;
};
} // namespace

TEST(CommandRouter, FirstTargetThatHandlesAnIdDecides)
{
    std::string log;
    FakeTarget view("view", {{1, true}, {2, false}}, log);
    FakeTarget document("document", {{2, true}, {3, true}}, log);
    FakeTarget app("app", {{3, true}, {4, true}}, log);
    bool chartOpen = true;
    const CommandRouter router([&]() -> std::vector<CommandTarget*> {
        if (chartOpen)
            return {&view, &document, nullptr, nullptr, &app};
        // Null slots stand for absent targets and have to be passed over on the way to the
        // application.
        return {nullptr, nullptr, nullptr, nullptr, &app};
    });

    struct Case {
        int id;
        bool enabled;
        bool ran;
        const char* log;
    };
    const Case cases[] = {
        {1, true, true, "view:1 "},
        {2, false, false, ""},          // the view disables it; the document's handler is never asked
        {3, true, true, "document:3 "}, // the document comes before the application
        {4, true, true, "app:4 "},
        {5, false, false, ""}, // nobody handles it: disabled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        log.clear();
        EXPECT_EQ(router.update(c.id).enabled, c.enabled);
        EXPECT_EQ(router.execute(c.id), c.ran);
        EXPECT_EQ(log, c.log);
    }
    chartOpen = false;
    EXPECT_FALSE(router.update(1).enabled) << "without a chart the view's commands are disabled";
    log.clear();
    // The document took id 3 while the chart was open; now it falls through to the application.
    EXPECT_TRUE(router.execute(3));
    EXPECT_EQ(log, "app:3 ");
}
