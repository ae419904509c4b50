// Messages by name: every component of one object that has the operation gets it, with its argument.

#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

struct MessageCase {
    const char* name;
    std::string operation;
    // An empty OpArg, written {} in the cases, stands for a message without an argument.
    OpArg argument;
    std::string expectedEntry;  // what each Recorder notes
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

// Hero has two Recorders with a Plain component between them; a Bystander object has a Recorder too.
class Messages : public WorldTest {
protected:
    // The frame lets the new components finish starting up. Clearing the journal afterwards leaves
    // only what the messages themselves cause.
    Messages() : hero_(world_.createObject("Hero")) {
        hero_.addComponent<Recorder>();
        // Sits between the Recorders so that a delivery which stopped at a component without the
        // operation would miss the second one.
        hero_.addComponent<Plain>();
        hero_.addComponent<Recorder>();
        world_.createObject("Bystander").addComponent<Recorder>();
        world_.frame(Frame60);
        journal().clear();
    }

    SceneObject& hero_;
};

class MessageArguments : public Messages, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageArguments, ReachEveryComponentOfTheObjectThatHasTheOperation) {
    const MessageCase& c = GetParam();
    hero_.sendMessage(c.operation, c.argument);

    // Two entries and no more: one for each Recorder on Hero and none from Bystander. No frame
    // runs in between, so the message is delivered within the call.
    EXPECT_EQ(journal(), (std::vector<std::string>{c.expectedEntry, c.expectedEntry}));
}

// The last two cases convert the argument: the whole number 2 reaches an operation that takes a
// float, and a missing argument reaches Add as 0.
INSTANTIATE_TEST_SUITE_P(Arguments, MessageArguments,
                         ::testing::Values(MessageCase{"None", "Ping", {}, "Hero.Ping"},
                                           MessageCase{"Int", "Add", OpArg{3}, "Hero.Add 3"},
                                           MessageCase{"Float", "Scale", OpArg{2.5f}, "Hero.Scale 2.5"},
                                           MessageCase{"String", "Say", OpArg{std::string("hi")}, "Hero.Say hi"},
                                           MessageCase{"IntToFloat", "Scale", OpArg{2}, "Hero.Scale 2"},
                                           MessageCase{"NoneToInt", "Add", {}, "Hero.Add 0"}),
                         CaseName{});

TEST_F(Messages, AnUnknownOperationDoesNothing) {
    LogCapture log;
    hero_.sendMessage("Jump", OpArg{1});

    EXPECT_TRUE(journal().empty());
    // Silence is part of the rule: a name that no component knows is not worth a warning, unlike
    // an argument of the wrong kind.
    EXPECT_EQ(log.count(), 0u) << log.dump();
}

TEST_F(Messages, AnArgumentOfTheWrongKindIsRefusedWithAWarning) {
    LogCapture log;
    hero_.sendMessage("Add", OpArg{std::string("three")});

    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(log.has(log::Level::Warning, {"Recorder.Add", "wrong kind"})) << log.dump();
}

TEST_F(Messages, NothingArrivesAtAnInactiveObject) {
    hero_.setActive(false);
    // Drops whatever the deactivation itself noted, so that an entry found below can only come
    // from the message.
    journal().clear();

    hero_.sendMessage("Ping");

    EXPECT_TRUE(journal().empty());
}

TEST_F(Messages, ACalledOperationChangesTheComponentItself) {
    hero_.sendMessage("Add", OpArg{4});
    hero_.sendMessage("Say", OpArg{std::string("ready")});

    // Looks at the fields and not the journal, and at both Recorders, to show that each instance
    // was changed.
    for (auto* recorder : hero_.getComponents<Recorder>()) {
        EXPECT_EQ(recorder->count, 4);
        EXPECT_EQ(recorder->text, "ready");
    }
}

}  // namespace
}  // namespace engine::testing
