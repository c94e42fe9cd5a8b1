#pragma once

#include <array>
#include <termios.h>

#include <csignal>
#include <cstdio>
#include <cstdint>
#include <string>

#include "model/Display.h"
#include "model/Keyboard.h"
#include "model/Speaker.h"
#include "model/TextScreen.h"
#include "system/SystemClock.h"

struct screen;  // curses' SCREEN

namespace sw {

// The user's terminal through ncursesw: shows the TextScreen and reads the keyboard. It starts
// curses on first use and puts the terminal back as it was on destruction, whatever the reason.
class Terminal : public Keyboard, public Display, public Bell {
public:
    // The terminal on `output` and `input`, normally the program's standard output and input.
    explicit Terminal(const TextScreen& model, std::FILE* output = stdout, std::FILE* input = stdin);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    std::uint8_t nextKey() override;
    void beforeWait() override;
    void duringOutput() override;
    void present();
    // The terminal's bell (curses' beep), for sound where tones are not heard.
    void ring() override;

    // After the terminal is restored, the screen's text is written to the normal screen, as the
    // last thing the user saw before the program ended.
    void leaveScreenShown() { leaveScreenShown_ = true; }

private:
    void start();
    void stop();
    void actOnSignals();
    void suspend();
    bool awaitInput();
    void checkSize();
    void drawCell(int row, int column, const Cell& cell);
    int readRaw(wint_t& character, int timeoutMs);
    std::uint8_t decodeEscape();
    int colourPair(int foreground, int background);

    const TextScreen& model_;
    std::FILE* output_;
    std::FILE* input_;
    ::screen* curses_ = nullptr;
    bool started_ = false;
    termios original_{};  // the terminal's settings before curses started
    bool unicode_ = true;
    bool colours16_ = false;
    bool colours_ = false;
    bool tooSmall_ = false;
    bool leaveScreenShown_ = false;
    bool forceRedraw_ = true;
    std::uint64_t shownVersion_ = ~std::uint64_t{0};
    std::sig_atomic_t resizesSeen_ = 0;
    SystemClock clock_;
    double lastPresent_ = 0;
    int outputsUnclocked_ = 0;  // calls of duringOutput since the clock was last read
    std::array<Cell, TextScreen::rows * TextScreen::columns> shown_{};
    std::array<short, 16 * 8> pairs_{};  // curses' pair of each DOS foreground and background
    static constexpr int typingForeground = 15, typingBackground = 0;
};

}  // namespace sw
