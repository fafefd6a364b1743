#pragma once

#include "slot/slotmachine.h"
#include "windows/formwindow.h"

class QLabel;
class QTimer;
class Shape;

// The "Lucky Seven" slot machine. A click on the pull area over the knob, or
// Space or Enter once the focus is there, pulls the lever: three new digits, a
// beep and the coins for any 7, a little dialogue for three 7s, and the knob
// springs back 300 milliseconds after the last pull.
class SlotMachineWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit SlotMachineWindow(WindowSet &windows);

    void load() override;
    // The coins are drawn again at the window's scale.
    void scaleChanged(qreal devicePixelRatio) override;

    // The draws and the sound, replaceable for tests.
    void setRandomSource(RandomSource random) { m_random = std::move(random); }
    void setBeep(Beep beep) { m_beep = std::move(beep); }
    // Seeds the machine's own generator (a load seeds it from the clock).
    void seedRandom(std::uint32_t seed) { m_uniform.seed(seed); }
    // Milliseconds on a steady clock, by which the knob's timer tells whether
    // the knob's time is up; replaceable for tests.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }

public slots:
    void pullLever();
    // The knob springs back.
    void releaseKnob();

private:
    void setKnobTop(int top);
    // The knob's timer ran out: the knob springs back once its time since the
    // last pull is up, and waits out the rest otherwise.
    void knobTimerRanOut();

    QTimer *m_knobTimer;
    QLabel *m_leftReel;
    QLabel *m_middleReel;
    QLabel *m_rightReel;
    Shape *m_knob;
    QLabel *m_coins;

    UniformRandom m_uniform;
    RandomSource m_random;
    Beep m_beep;
    Clock m_clock;
    qint64 m_knobUpAt = 0;
};
