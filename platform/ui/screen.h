// The screen cursor of the library: the hourglass shown during long database commands.
#pragma once

namespace kavro::platform {

enum class TCursor { crDefault, crHourGlass };

// Holds the library's one screen cursor. The hourglass is a Qt override cursor pushed once and
// popped when the cursor goes back to the default, so the host's own override cursors stay intact.
class TScreen {
  public:
    TScreen() = default;
    ~TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

  private:
    TCursor cursor_ = TCursor::crDefault;
};

// Shows the hourglass (or another cursor) for the life of a block and puts the default cursor back
// however the block ends.
class TCursorGuard {
  public:
    explicit TCursorGuard(TCursor cursor = TCursor::crHourGlass);
    ~TCursorGuard();
    TCursorGuard(const TCursorGuard&) = delete;
    TCursorGuard& operator=(const TCursorGuard&) = delete;
};

}  // namespace kavro::platform
