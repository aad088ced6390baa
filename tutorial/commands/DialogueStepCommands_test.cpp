// The dialogue step commands over a dialogue service whose view the test holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/locator/ServiceLocator.h"
#include "tutorial/commands/DialogueStepCommands.h"
#include "tutorial/dialogue/DialogueSequence.h"
#include "tutorial/dialogue/DialogueService.h"
#include "tutorial/dialogue/IDialogueView.h"
#include "tutorial/dialogue/IDialogueViewFactory.h"

namespace {

// Records the text of each step it is given and raises its next event only from ForceNext, so the
// test decides when the dialogue moves.
class ProbeView : public IDialogueView {
  public:
    engine::Event<>& NextEvent() override { return next; }
    bool interactable() const override { return taps; }
    void interactable(bool value) override { taps = value; }
    void SetDialogueStep(const DialogueStep& step) override { shown.push_back(step.text); }
    // Does nothing, so an advance that came through Next would leave the second text unshown and
    // fail the test.
    void Next() override {}
    void ForceNext() override { next.Invoke(); }
    void CleanUp() override { cleanedUp = true; }

    engine::Event<> next;
    bool taps = true;
    bool cleanedUp = false;
    std::vector<std::string> shown;
};

class ProbeFactory : public IDialogueViewFactory {
  public:
    IDialogueView* Create(const DialogueSequence&) override {
        // The factory keeps ownership and hands out a plain pointer, so the test can read the view
        // while the service uses it.
        view = std::make_unique<ProbeView>();
        return view.get();
    }
    std::unique_ptr<ProbeView> view;
};

TEST(DialogueStepCommands, TheyReachTheViewOfTheShowingSequenceOnly) {
    auto factory = std::make_shared<ProbeFactory>();
    DialogueService service(factory);
    Halvorn::ServiceLocator locator;
    locator.Register(&service);
    SetDialogueInteractiveStepCommand lock;
    lock.AssignServices(locator);
    AdvanceDialogueStepCommand advance;
    advance.AssignServices(locator);
    lock.Run();
    advance.Run();  // nothing shows: nothing to reach

    DialogueSequence sequence;
    sequence.dialogueSteps.resize(2);
    sequence.dialogueSteps[0].text = "first";
    sequence.dialogueSteps[1].text = "second";
    service.StartSequence(&sequence);
    ASSERT_NE(factory->view, nullptr);
    lock.Run();
    // The probe starts with taps true, so false here comes from the second lock run; the first had
    // no view to change.
    EXPECT_FALSE(factory->view->taps);
    advance.Run();
    // Starting the sequence shows "first"; the forced next event makes the service hand over
    // "second".
    EXPECT_EQ(factory->view->shown, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
