/*
 * Drives a button, a toggle and an input field the way a player would, with pointer presses, keys
 * and typed text, and runs frames so that the interface can react. Three fixtures build one
 * control each in the middle of the screen and record what its events report. The tests then
 * compare those records with the visible state: tints, the check mark, the placeholder and the
 * drawn quads.
 */
#include "InterfaceFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>

namespace floorbound {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A button in the middle of the screen (pixels 220..320 × 430..530) and an empty spot beside it.
struct ButtonOnCanvas : testing::InterfaceFixture {
    // Members are built in the order they stand in: the image needs the canvas, and the button
    // needs the image's object.
    Canvas& canvas = MakeCanvas();
    Image& background = MakeImage(canvas.Object(), "Button", {0, 0}, {200, 200});
    Button& button = background.Object().AddComponent<Button>();
    int clicks = 0;
    // The centre of the button's pixels: (220 + 320) / 2 and (430 + 530) / 2.
    static constexpr glm::vec2 onButton{270, 480};
    static constexpr glm::vec2 offButton{50, 50};

    ButtonOnCanvas() {
        button.onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(ButtonOnCanvas, ClicksOnceWhenPressedAndReleasedOverIt) {
    input.PressPointer(onButton);
    RunFrame();
    EXPECT_EQ(clicks, 0) << "a press alone does not click";
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(background.tint, button.pressedColor);
    RunFrame(); // held
    input.ReleasePointer();
    RunFrame();
    // One frame more after the release, so that a click reported twice would show in the count.
    RunFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(background.tint, button.normalColor);
}

TEST_F(ButtonOnCanvas, ReleasedElsewhereOrPressedElsewhereItDoesNotClick) {
    Tap(onButton, offButton);
    EXPECT_EQ(clicks, 0);
    Tap(offButton, onButton);
    EXPECT_EQ(clicks, 0) << "sliding onto a button is not a click on it";
}

TEST_F(ButtonOnCanvas, AReleaseOverAChildOfTheButtonIsOverTheButton) {
    Image& icon = MakeImage(background.Object(), "Icon", {30, 30}, {40, 40});
    // The pointer is released over the icon, not over the button's own image, so the button has to
    // recognise its child as part of itself.
    Tap(onButton, icon.GetComponent<RectTransform>()->ScreenRect().Center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonOnCanvas, ACoveringImageTakesThePressEvenOffTheInterfaceControls) {
    // Added after the button under the same canvas, so it lies on top. At 400 units it hides the
    // 200-unit button completely, and having no control of its own does not let the press through.
    MakeImage(canvas.Object(), "Cover", {0, 0}, {400, 400});
    Tap(onButton);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonOnCanvas, IsNotClickedWhileItOrItsCanvasGroupIsNotInteractable) {
    button.interactable = false;
    Tap(onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(background.tint, button.disabledColor);
    EXPECT_TRUE(interface.IsPointOverInterface(onButton)) << "a disabled button still covers what lies below";

    button.interactable = true;
    auto& group = canvas.Object().AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap(onButton);
    // The direct call is refused like the tap before it, because the group above the button is not
    // interactable.
    button.Click();
    EXPECT_EQ(clicks, 0);

    group.interactable = true;
    button.Click();
    EXPECT_EQ(clicks, 1) << "code and scripts click through the same gate";
}

TEST_F(ButtonOnCanvas, BecomingUnusableWhileHeldCancelsTheClick) {
    input.PressPointer(onButton);
    RunFrame();
    // The press was already accepted, so the state has to be checked again at the release.
    button.interactable = false;
    input.ReleasePointer();
    RunFrame();
    EXPECT_EQ(clicks, 0);
}

struct ToggleOnCanvas : testing::InterfaceFixture {
    Canvas& canvas = MakeCanvas();
    Image& box = MakeImage(canvas.Object(), "Toggle", {0, 0}, {200, 200});
    // A child centred on the box, so the taps in the middle land on the mark and still have to
    // reach the toggle.
    Image& mark = MakeImage(box.Object(), "Checkmark", {0, 0}, {100, 100});
    Toggle& toggle = box.Object().AddComponent<Toggle>();
    std::vector<bool> changes;

    ToggleOnCanvas() {
        toggle.graphic = &mark;
        toggle.onValueChanged.AddListener([this](bool isOn) { changes.push_back(isOn); });
    }
};

TEST_F(ToggleOnCanvas, AClickFlipsItAndReportsTheNewState) {
    ASSERT_TRUE(toggle.IsOn());
    Tap({270, 480});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(mark.Enabled()) << "the check mark shows the state";
    Tap({270, 480});
    EXPECT_THAT(changes, ElementsAre(false, true));
    EXPECT_TRUE(mark.Enabled());
}

TEST_F(ToggleOnCanvas, SettingTheStateItAlreadyHasReportsNothing) {
    toggle.SetIsOn(true);
    // Changes the state silently, which makes the next SetIsOn(true) a real change and the only
    // one reported.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_THAT(changes, IsEmpty());
    EXPECT_FALSE(mark.Enabled());
    toggle.SetIsOn(true);
    EXPECT_THAT(changes, ElementsAre(true));
}

struct FieldOnCanvas : testing::InterfaceFixture {
    Canvas& canvas = MakeCanvas();
    Image& box = MakeImage(canvas.Object(), "Field", {0, 0}, {400, 100});
    InputField& field = box.Object().AddComponent<InputField>();
    Label& shown = AddLabel("Text");
    Label& placeholder = AddLabel("Placeholder");
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    // The anchors stretch the label over the whole box. Member initialisers call this, so scene
    // and box must exist before the two labels.
    Label& AddLabel(const std::string& name) {
        SceneObject& object = scene.CreateObject(name, &box.Object());
        object.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
        return object.AddComponent<Label>();
    }

    FieldOnCanvas() {
        field.textComponent = &shown;
        field.placeholder = &placeholder;
        field.characterLimit = 4;
        field.onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
        field.onEndEdit.AddListener([this](const std::string& text) { ends.push_back(text); });
        // Starts from empty text without putting an entry into changes.
        field.SetTextWithoutNotify("");
    }
    // The scene goes after these members, and a focused field ends its edit as it goes.
    ~FieldOnCanvas() override { field.onEndEdit.RemoveAllListeners(); }

    void Type(std::string_view text) {
        interface.TypeText(text);
        RunFrame();
    }
    // Press and release get a frame each, so calling this twice with the same key makes two
    // separate strokes.
    void PressKey(const std::string& key) {
        input.PressKey(key);
        RunFrame();
        input.ReleaseKey(key);
        RunFrame();
    }
};

TEST_F(FieldOnCanvas, TypedTextGoesOnlyToTheFocusedField) {
    Type("no");
    EXPECT_EQ(field.Text(), "") << "not focused yet";
    Tap({270, 480});
    ASSERT_TRUE(field.IsFocused());
    Type("1.");
    Type("5");
    EXPECT_EQ(field.Text(), "1.5");
    EXPECT_EQ(shown.text, "1.5");
    EXPECT_FALSE(placeholder.Enabled());
    EXPECT_THAT(changes, ElementsAre("1.", "1.5"));
}

TEST_F(FieldOnCanvas, TheCharacterLimitCountsCharactersNotBytes) {
    field.Focus();
    // With the line break and tab dropped, é, a, b and c fill the limit of 4. They take 5 bytes in
    // UTF-8, so a limit in bytes would already stop after b.
    Type("é\n\tabcdef");
    EXPECT_EQ(field.Text(), "éabc") << "line breaks and control characters are dropped";
    field.SetText("123456");
    EXPECT_EQ(field.Text(), "1234");
}

TEST_F(FieldOnCanvas, BackspaceRemovesTheLastCharacter) {
    field.Focus();
    Type("aé");
    PressKey("Backspace");
    EXPECT_EQ(field.Text(), "a");
    PressKey("Backspace");
    // The field is empty by now, so this stroke changes nothing and adds no fourth entry to
    // changes.
    PressKey("Backspace");
    EXPECT_EQ(field.Text(), "");
    EXPECT_TRUE(placeholder.Enabled());
    EXPECT_THAT(changes, ElementsAre("aé", "a", ""));
}

TEST_F(FieldOnCanvas, ReturnOrAPressElsewhereEndsTheEditOnce) {
    field.Focus();
    Type("7");
    PressKey("Return");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_THAT(ends, ElementsAre("7"));

    Tap({270, 480});
    // The earlier text stays when the field is focused again, so 8 is appended to 7.
    Type("8");
    Tap({20, 20});
    EXPECT_THAT(ends, ElementsAre("7", "78"));
    Tap({20, 20});
    EXPECT_THAT(ends, ElementsAre("7", "78")) << "no edit, nothing to end";
}

TEST_F(FieldOnCanvas, AFocusedFieldDrawsACaretAfterItsText) {
    field.Focus();
    Type("42");
    const std::size_t withCaret = interface.DrawList().quads.size();
    field.EndEdit();
    RunFrame();
    // The caret is exactly one quad; taking the difference keeps the check independent of what
    // else the field draws.
    EXPECT_EQ(interface.DrawList().quads.size(), withCaret - 1);
}

} // namespace
} // namespace floorbound
