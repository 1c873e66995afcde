/*
 * Checks both forms of Clipboard: the memory form keeps text inside the object, and the window
 * form passes it through SDL, which works only once video is initialised.
 */
#include "engine/services/Clipboard.h"

#include "engine/core/EngineLog.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace floorbound {
namespace {

TEST(ClipboardTest, MemoryFormKeepsTheLastTextForItself) {
    Clipboard clipboard(ClipboardForm::memory);
    const Clipboard other(ClipboardForm::memory);
    EXPECT_EQ(clipboard.GetText(), "");

    EXPECT_TRUE(clipboard.SetText("Git:main[0123abcd]"));
    EXPECT_TRUE(clipboard.SetText("naïve ✓"));

    EXPECT_EQ(clipboard.GetText(), "naïve ✓");
    // A second memory clipboard stays empty, so the text is not shared between objects.
    EXPECT_EQ(other.GetText(), "");
}

TEST(ClipboardTest, WindowFormUsesSdlAndRefusesBeforeVideoIsInitialised) {
    Clipboard clipboard(ClipboardForm::window);
    {
        const ScopedLogCapture log;
        EXPECT_FALSE(clipboard.SetText("too early"));
        EXPECT_EQ(clipboard.GetText(), "");
#ifdef FLOORBOUND_DEVELOPMENT
        // The log entry is expected in development builds only, but the refusal above holds in
        // both.
        EXPECT_TRUE(log.Contains("clipboard"));
#endif
    }

    // The dummy driver needs no display and keeps the clipboard inside SDL.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_TRUE(clipboard.SetText("naïve ✓"));
    EXPECT_EQ(clipboard.GetText(), "naïve ✓");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

} // namespace
} // namespace floorbound
