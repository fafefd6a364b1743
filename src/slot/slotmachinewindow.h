#pragma once

#include "slot/slotmachine.h"
#include "windows/formwindow.h"

class QLabel;
class QTimer;
class Shape;

// The "Lucky Seven" slot machine. A click on the pull area over the knob, or
// Space or Enter once the focus is there, pulls the lever: three new digits, a
// beep and the coins for any 7, a little dialogue for three 7s, and the knob
// springs back 300 milliseconds later.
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

public slots:
    void pullLever();
    void releaseKnob();

private:
    void setKnobTop(int top);

    QTimer *m_knobTimer;
    QLabel *m_leftReel;
    QLabel *m_middleReel;
    QLabel *m_rightReel;
    Shape *m_knob;
    QLabel *m_coins;

    UniformRandom m_uniform;
    RandomSource m_random;
    Beep m_beep;
};
