#pragma once

#include "shell/formwindow.h"
#include "slot/slotmachine.h"

class ClickLabel;
class PictureBox;
class QLabel;
class QTimer;
class Shape;

// The "Lucky Seven" slot machine. A click on the knob pulls the lever: three
// new digits, a beep and the coins for any 7, a little dialogue for three 7s,
// and the knob springs back 300 milliseconds later.
class Slot : public FormWindow
{
    Q_OBJECT

public:
    explicit Slot(WindowSet &windows);

    void Form_Load() override;
    // The coins are drawn again at the window's scale.
    void scaleChanged(qreal devicePixelRatio) override;

    // The draws and the sound, replaceable for tests.
    void setRandomSource(RandomSource random) { m_random = std::move(random); }
    void setBeep(Beep beep) { m_beep = std::move(beep); }
    // Seeds the machine's own generator (a load seeds it from the clock).
    void seedRandom(std::uint32_t seed) { m_uniform.seed(seed); }

    // The knob's top in twips: 225 at rest, 540 pulled.
    int knobTop() const;
    bool coinsShown() const;

    QTimer *Timer1;
    PictureBox *Picture1;
    QLabel *lblspin1;
    QLabel *Label1;
    ClickLabel *lblpull;
    Shape *shpspin;
    QLabel *imgcoins;
    Shape *Shape6;
    Shape *Shape5;
    Shape *Shape4;
    Shape *Shape3;
    Shape *shpbar;
    QLabel *lblspin3;
    QLabel *lblspin2;

public slots:
    void lblpull_Click();
    void Timer1_Timer();

private:
    void setKnobTop(int top);

    UniformRandom m_uniform;
    RandomSource m_random;
    Beep m_beep;
};
