/*
 * Checks that the mediator's setters write their text to every label they are given, and that it
 * opens pages from the settings only for web addresses. The fixture builds a scene with one
 * mediator and two labels, and the tests read the labels, the opened pages and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/ui/Mediator.h"
#include "tests/support/RuntimeFixture.h"

namespace {

class MediatorTest : public Testing::RuntimeFixture {
protected:
    MediatorTest() {
        Build("Game", [&](Engine::Scene& scene) {
            Engine::Object& root = scene.CreateObject("Mediator");
            mediator_ = &root.AddComponent<Game::Mediator>();
            // Two labels show that a setter does not stop at the first. Both sit in the money,
            // level and rating lists, so each setter overwrites the text of the one before. The
            // diamonds list stays empty on purpose.
            for (int i = 0; i < 2; ++i) {
                auto& label = root.CreateChild("Label").AddComponent<Engine::Label>();
                mediator_->moneyText.emplace_back(&label);
                mediator_->levelCountText.emplace_back(&label);
                mediator_->ratingText.emplace_back(&label);
                labels_.push_back(&label);
            }
        });
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Engine::Label* label : labels_) {
            texts.push_back(label->text);
        }
        return texts;
    }

    Game::Mediator* mediator_ = nullptr;
    // Not owned: the labels are components of the scene's objects.
    std::vector<Engine::Label*> labels_;
};

TEST_F(MediatorTest, SettersWriteEveryLabelOfTheirList) {
    mediator_->SetMoney(0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"$0", "$0"}));
    // -1500 is -1.5 thousand and shows as -2K, so the half is rounded away from zero, not cut off.
    mediator_->SetMoney(-1500);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"$-2K", "$-2K"}));
    mediator_->SetLevelCount("7");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Level 7", "Level 7"}));
    const Engine::Color red{1, 0, 0, 1};
    mediator_->SetRating("42", red);
    for (const Engine::Label* label : labels_) {
        EXPECT_EQ(label->text, "42");
        EXPECT_EQ(label->color, red);
    }
    mediator_->SetDiamonds("5");  // an empty list: nothing happens
    EXPECT_EQ(Texts(), (std::vector<std::string>{"42", "42"}));
}

TEST_F(MediatorTest, OpensOnlyWebAddressesFromTheSettings) {
    settings_.Set("terms_url", "https://example.org/terms");
    settings_.Set("privacy_url", "file:///etc/passwd");
    mediator_->OpenTerms();
    mediator_->OpenPrivacy();
    EXPECT_EQ(pages_.opened, std::vector<std::string>{"https://example.org/terms"});
    EXPECT_EQ(log_.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{
                  "The page of the setting \"privacy_url\" was not opened: not an http or https "
                  "address: \"file:///etc/passwd\""});
}

}  // namespace
