/*
 * Checks the behaviours that act when a button is clicked or when the pointer enters or leaves.
 * The click tests share one button object: a test adds behaviours to it, runs Load and Step so
 * that they start, and invokes onClick by hand without any pointer input. Targets are given by
 * name, and when that name is looked up differs between classes, so the moment at which a test
 * creates or destroys its target matters. The pointer behaviours are called straight through their
 * handlers, with no frame run.
 */
#include "core/Color.h"
#include "engine/runtime/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/menus/ClickedColorSetter.h"
#include "game/menus/ClickedSetActive.h"
#include "game/menus/ClickedSpriteSetter.h"
#include "game/menus/ClickedTextSetter.h"
#include "game/menus/ClickedTimeScaleSetter.h"
#include "game/menus/PointerEnterSetActive.h"
#include "game/menus/PointerExitSetActive.h"
#include "tests/game/menus/MenuFixture.h"

namespace MenuTests
{
using OrvelEngine::Color;

class ClickActionsTest : public MenuFixture
{
protected:
    ClickActionsTest()
    {
        buttonObject = Root("Button");
        button = buttonObject->AddComponent<OrvelEngine::UI::Button>();
    }

    // The scene started, then one click.
    void StartAndClick()
    {
        // The order is needed: Load marks the roots, Step starts the behaviours, and one that has
        // not started does not hear the click.
        Load();
        Step();
        Click();
    }
    void Click() { button->onClick->Invoke(); }

    GameObject* buttonObject = nullptr;
    OrvelEngine::UI::Button* button = nullptr;
};

TEST_F(ClickActionsTest, TwoBehavioursOnOneButtonBothActInStartOrder)
{
    GameObject* label = Root("Label");
    auto* text = label->AddComponent<OrvelEngine::UI::Text>();
    // Both listeners act on the same label, and the text must arrive although the same click hides
    // the object that holds it.
    auto* hide = buttonObject->AddComponent<Game::ClickedSetActive>();
    hide->target = "Label";
    hide->setIsActive = false;
    auto* write = buttonObject->AddComponent<Game::ClickedTextSetter>();
    write->target = "Label";
    write->text = "Paused";
    StartAndClick();
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(text->GetText(), "Paused");
}

TEST_F(ClickActionsTest, SetActiveLooksItsTargetUpAtEachClickButTheColourSetterOnlyOnStart)
{
    auto* show = buttonObject->AddComponent<Game::ClickedSetActive>();
    show->target = "Later";
    show->setIsActive = true;
    auto* tint = buttonObject->AddComponent<Game::ClickedColorSetter>();
    tint->target = "Later";
    tint->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    Load();
    Step();

    // The target appears after both behaviours have started, and inactive. The click still shows
    // it, so the lookup at click time finds inactive objects too. Its green stays 1, where the
    // tint would have made it 0, because the colour setter found nothing on start.
    GameObject* later = Root("Later", false);
    auto* image = later->AddComponent<OrvelEngine::UI::Image>();
    Click();
    EXPECT_TRUE(later->activeSelf());
    EXPECT_FLOAT_EQ(image->GetColor().g, 1.0f);
}

TEST_F(ClickActionsTest, ColourSetterTintsTheTargetFoundOnStartAndStopsWhenItIsGone)
{
    GameObject* panel = Root("Panel");
    auto* image = panel->AddComponent<OrvelEngine::UI::Image>();
    auto* tint = buttonObject->AddComponent<Game::ClickedColorSetter>();
    tint->target = "Panel";
    tint->color = Color(0.0f, 0.5f, 1.0f, 1.0f);
    StartAndClick();
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.0f);
    EXPECT_FLOAT_EQ(image->GetColor().g, 0.5f);
    panel->Destroy();
    // The destroy pass in this Step has to run before the click, or the panel would still be there
    // to tint.
    Step();
    Click(); // the observer has expired: nothing is touched
}

TEST_F(ClickActionsTest, SpriteSetterCopiesTheSourceSpriteAsItIsAtEachClick)
{
    auto* from = Root("From")->AddComponent<OrvelEngine::UI::Image>();
    auto* to = Root("To")->AddComponent<OrvelEngine::UI::Image>();
    auto* copier = buttonObject->AddComponent<Game::ClickedSpriteSetter>();
    copier->source = "From";
    copier->destination = "To";
    // Two sprites tell a fresh read from one remembered at start: after the source changes, the
    // second click must deliver the second sprite.
    const stde::shared_ptr<OrvelEngine::Sprite> first(new OrvelEngine::Sprite("assets/a.png"));
    const stde::shared_ptr<OrvelEngine::Sprite> second(new OrvelEngine::Sprite("assets/b.png"));
    from->SetSprite(first);
    StartAndClick();
    EXPECT_EQ(to->GetSprite(), first);
    from->SetSprite(second);
    Click();
    EXPECT_EQ(to->GetSprite(), second);
}

TEST_F(ClickActionsTest, TextSetterIgnoresATargetWithoutText)
{
    // One target exists but has no Text, and the other name matches no object. Neither case may
    // log anything on a click.
    Root("Picture")->AddComponent<OrvelEngine::UI::Image>();
    auto* write = buttonObject->AddComponent<Game::ClickedTextSetter>();
    write->target = "Picture";
    write->text = "x";
    auto* missing = buttonObject->AddComponent<Game::ClickedSetActive>();
    missing->target = "Nowhere";
    StartAndClick();
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(ClickActionsTest, TimeScaleSetterFreezesScaledTime)
{
    // A frame's deltaTime is its real length times timeScale, so 0 stops scaled time while
    // unscaledDeltaTime keeps its value.
    buttonObject->AddComponent<Game::ClickedTimeScaleSetter>()->timeScaleValue = 0.0f;
    StartAndClick();
    EXPECT_FLOAT_EQ(OrvelEngine::Time::instance->timeScale, 0.0f);
}

TEST_F(ClickActionsTest, ADisabledBehaviourListensOnlyOnceEnabledAndStarted)
{
    GameObject* label = Root("Label");
    auto* hide = buttonObject->AddComponent<Game::ClickedSetActive>();
    hide->target = "Label";
    // Disabled before Load, so the first start pass does not make it listen. The field setIsActive
    // is left alone, and the last check relies on its default being false.
    hide->SetEnabled(false);
    StartAndClick();
    EXPECT_TRUE(label->activeSelf());
    hide->SetEnabled(true);
    // Enabling is not enough by itself: the start pass of one more frame comes before the click
    // that is expected to work.
    Step();
    Click();
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(ClickActionsTest, PointerActivatorsIgnoreTheUsedFlag)
{
    GameObject* tip = Root("Tip", false);
    auto* enter = buttonObject->AddComponent<PointerEnterSetActive>();
    enter->target = "Tip";
    enter->setIsActive = true;
    auto* exit = buttonObject->AddComponent<PointerExitSetActive>();
    exit->target = "Tip";
    // The field setIsActive is not set for the exit behaviour, whose default of false is what
    // hides the tip again.
    OrvelEngine::EventSystems::PointerEventData used;
    used.used = true;
    enter->OnPointerEnter(used);
    EXPECT_TRUE(tip->activeSelf());
    exit->OnPointerExit(used);
    EXPECT_FALSE(tip->activeSelf());
    // The handlers also leave the flag as they found it, so other receivers of the event see the
    // same value.
    EXPECT_TRUE(used.used);
}

TEST_F(ClickActionsTest, ClickBehaviourWithoutAButtonSaysSoAndStaysInert)
{
    // The fixture's own button object carries no behaviour here, so the single warning can come
    // from this object alone.
    GameObject* bare = Root("Bare");
    bare->AddComponent<Game::ClickedSetActive>();
    Load();
    Step();
    EXPECT_EQ(TakeLog(), "WARNING__ : ClickedSetActive on Bare has no Button to listen to\n");
}
} // namespace MenuTests
