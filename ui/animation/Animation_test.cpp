/*
 * Exercises particle sequences, animator state checks and animator parameters on real objects.
 * Time moves on through the fixture's Frame or, for a single animator, through Advance. The timing
 * checks leave room for whole frames, because a wait can end only when a frame runs.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/runtime/Time.h"
#include "ui/animation/AnimatorParameter.h"
#include "ui/animation/AnimatorUtils.h"
#include "ui/animation/ParticleSequence.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

class AnimationUtilitiesTest : public ui_testing::ViewFixture {
  protected:
    engine::Animator* MakeAnimator(std::shared_ptr<engine::AnimatorController> controller) {
        auto* animator = engine::GameObject::Create("Animated")->AddComponent<engine::Animator>();
        animator->SetController(std::move(controller));
        return animator;
    }
};

TEST_F(AnimationUtilitiesTest, ParticleDelaysAddUpAlongTheSequence) {
    auto* sequence = engine::GameObject::Create("Sequence")->AddComponent<ParticleSequence>();
    std::vector<engine::ParticleEffect*> effects;
    // The delays count from the previous effect, so the expected starts are 0, 0.5 and 1.0
    // seconds.
    for (const float delay : {0.0f, 0.5f, 0.5f}) {
        auto* effect = engine::GameObject::Create("Effect", sequence->gameObject())
                           ->AddComponent<engine::ParticleEffect>();
        effect->Stop(true,
                     engine::ParticleEffect::StopBehavior::StopEmittingAndClear);  // it played on waking
        effects.push_back(effect);
        sequence->entries.push_back({effect, delay});
    }
    const double start = engine::Time::time();
    std::vector<double> startedAt(3, -1);
    // Records the first moment each effect is seen emitting; -1 marks one not seen yet, so later
    // calls leave a recorded time alone.
    auto note = [&] {
        for (std::size_t i = 0; i < effects.size(); ++i)
            if (startedAt[i] < 0 && effects[i]->isEmitting())
                startedAt[i] = engine::Time::time() - start;
    };
    sequence->Play();
    // Looks before any frame has run, which shows that an effect with no delay starts inside the
    // Play call itself.
    note();
    // At 60 frames a second, 80 frames are about 1.33 seconds, enough to pass the last start at
    // 1.0.
    for (int frame = 0; frame < 80; ++frame) {
        Frame();
        note();
    }
    const double frame = 1.0 / 60;
    EXPECT_NEAR(startedAt[0], 0, 1e-9) << "at once, in the same step";
    EXPECT_NEAR(startedAt[1], 0.5, frame + 1e-6);
    // Each wait may end up to a frame late and the next one starts from there, so the third effect
    // is allowed two frames.
    EXPECT_NEAR(startedAt[2], 1.0, 2 * frame + 1e-6);
}

TEST_F(AnimationUtilitiesTest, PlayingStatesAndTheirTriggers) {
    engine::Animator* animator = MakeAnimator(ui_testing::LeaveController(0.5f));
    Frame();
    EXPECT_TRUE(AnimatorUtils::IsAnimationPlaying(*animator, "Idle")) << "a looping state plays for ever";
    EXPECT_FALSE(AnimatorUtils::PlayAnimation(*animator, "Idle"));

    EXPECT_TRUE(AnimatorUtils::PlayAnimation(*animator, "Leave"));
    Frame();
    EXPECT_TRUE(AnimatorUtils::IsAnimationPlaying(*animator, "Leave"));
    // This is about 0.478 seconds; with up to one frame already played, the state stands at no
    // more than 0.495 of its 0.5 seconds, just short of the end.
    animator->Advance(0.5f * 0.99f - 1.0f / 60);
    ASSERT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    EXPECT_FALSE(AnimatorUtils::PlayAnimation(*animator, "Leave")) << "its last frame still plays";
    // Brings the total to at least 0.578 seconds, past the end of the state.
    animator->Advance(0.1f);
    EXPECT_FALSE(AnimatorUtils::IsAnimationPlaying(*animator, "Leave")) << "ended";
}

TEST_F(AnimationUtilitiesTest, AnAnimatorParameterThatIsNotThereAppliesNothing) {
    auto controller = ui_testing::LeaveController(0.5f);
    controller->parameters.push_back({"Speed", engine::AnimatorControllerParameterType::Float});
    engine::Animator* animator = MakeAnimator(controller);
    engine::GameObject* go = animator->gameObject();
    // The object stays inactive while the components are set up, so that OnEnable runs with their
    // names and values in place once it is activated again.
    go->SetActive(false);
    auto* known = go->AddComponent<AnimatorParameter>();
    known->SetParameterName("Speed");
    known->floatValue = 2.5f;
    known->setValueOnEnable = true;
    auto* unknown = go->AddComponent<AnimatorParameter>();
    unknown->SetParameterName("Missing");
    unknown->setValueOnEnable = true;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_FALSE(unknown->IsValid());
}

}  // namespace
