#include "controls/accessibility.h"

#include "controls/picturebox.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A picture to assistive technology; one that can be pressed offers that too.
class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(PictureBox *box)
        : QAccessibleWidget(box, QAccessible::Graphic)
    {
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (box()->pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && box()->pressable()) {
            // After the caller has had its answer: a click may open a modal box.
            QMetaObject::invokeMethod(box(), &QAbstractButton::click, Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    PictureBox *box() const { return static_cast<PictureBox *>(widget()); }
};

const QMetaObject *programWindowClass = nullptr;

// Assistive technology sees a picture box as what it is, a picture, and each
// of the program's windows as a window (a plain widget would read as filler).
// Qt asks once for each class of the object, the object's own class first.
QAccessibleInterface *controlAccessible(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<PictureBox *>(object))
        return new PictureAccessible(box);
    if (object && object->isWidgetType() && programWindowClass && object->metaObject()->inherits(programWindowClass))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void installControlAccessibility(const QMetaObject &windowClass)
{
    programWindowClass = &windowClass;
    QAccessible::installFactory(controlAccessible);
}
