#pragma once

namespace sw {

class Clock;
class Display;

// Makes the sound of a tone; returns at once while it sounds.
class ToneOutput {
public:
    virtual ~ToneOutput() = default;
    virtual void start(float hz, double seconds) = 0;
    // Whether the tones reach anybody's ears; asked when the program first makes a sound.
    virtual bool audible() { return true; }
};

// The terminal's bell, for the user who cannot hear the tones.
class Bell {
public:
    virtual ~Bell() = default;
    virtual void ring() = 0;
};

// Where the program's sound goes: tones on the sound device, the terminal's bell, or nowhere.
enum class SoundChoice { alsa, bell, off };

// STICKERWRITE_SOUND ("alsa", "bell" or "off") decides; otherwise a session over SSH rings the
// bell, since the sound device is the remote machine's, and any other plays tones.
SoundChoice chooseSound(const char* setting, bool overSsh);
SoundChoice chooseSoundFromEnvironment();

// The PC speaker's timing: a tone waits until the one still sounding has ended, starts, and
// returns at once, so the last tone sounds on while the program goes on.
class Speaker {
public:
    static constexpr double ticksPerSecond = 18.2;

    // With a bell, every sound the tones of which nobody hears rings it once instead.
    Speaker(Clock& clock, ToneOutput& output, Display& display, Bell* bell = nullptr)
        : clock_(clock), output_(output), display_(display), bell_(bell) {}

    void tone(float hz, float ticks);

    // One sound of the program, over its lifetime: the bell rings once for it, however many
    // tones and inner sounds it holds.
    class Sound {
    public:
        explicit Sound(Speaker& speaker);
        ~Sound() { --speaker_.soundDepth_; }
        Sound(const Sound&) = delete;
        Sound& operator=(const Sound&) = delete;

    private:
        Speaker& speaker_;
    };

private:
    Clock& clock_;
    ToneOutput& output_;
    Display& display_;
    Bell* bell_;
    int soundDepth_ = 0;
    double soundingUntil_ = 0;
};

// Tones nobody hears: the timing stays, the sound goes to the bell or nowhere.
class SilentTones : public ToneOutput {
public:
    void start(float, double) override {}
    bool audible() override { return false; }
};

}  // namespace sw
