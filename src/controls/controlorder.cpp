#include "controls/controlorder.h"

#include <QWidget>

#include <iterator>

void stackControls(std::initializer_list<QWidget *> topFirst, std::initializer_list<QWidget *> plainGraphics)
{
    for (auto it = std::rbegin(topFirst); it != std::rend(topFirst); ++it)
        (*it)->raise();
    for (QWidget *graphic : plainGraphics)
        graphic->lower();
}

void setTabChain(std::initializer_list<QWidget *> chain)
{
    const QWidget *previous = nullptr;
    for (QWidget *widget : chain) {
        if (previous)
            QWidget::setTabOrder(const_cast<QWidget *>(previous), widget);
        previous = widget;
    }
    // The first control of the order has the focus when the window appears.
    if (chain.size() > 0)
        (*chain.begin())->setFocus(Qt::OtherFocusReason);
}
