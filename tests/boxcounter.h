// Counts the message boxes an action shows, exactly: every box that is shown
// is recorded as "title/text" and answered with OK, whoever else also waits
// for it. Polling helpers see a box only when their timer comes round, so a
// second box in quick succession, or one answered by a helper left over from
// an earlier step, can slip past them; the show event cannot.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace guitest {

class BoxCounter : public QObject {
public:
    BoxCounter() { qApp->installEventFilter(this); }
    ~BoxCounter() override { qApp->removeEventFilter(this); }

    const QStringList &boxes() const { return m_boxes; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                m_boxes << box->windowTitle() + QLatin1Char('/') + box->text();
                QPointer<QMessageBox> shown(box);
                QTimer::singleShot(0, box, [shown]() {
                    if (!shown || !shown->isVisible())
                        return;
                    if (QAbstractButton *ok = shown->button(QMessageBox::Ok))
                        ok->click();
                    else
                        shown->reject();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QStringList m_boxes;
};

} // namespace guitest
