/*
 * Creates the layout, QML view and button as children of the given window, which therefore owns
 * and deletes them; the returned struct only lends the pointers.
 */
#include "qmlwindowframe.h"

#include <QPushButton>
#include <QQmlError>
#include <QQuickWidget>
#include <QStringList>
#include <QVBoxLayout>

QmlWindowFrame buildQmlWindowFrame(QWidget *window, const QString &buttonName)
{
    QmlWindowFrame frame;
    // Passing the window installs this as its layout, so the window must not have one already.
    frame.layout = new QVBoxLayout(window);
    frame.layout->setObjectName(QStringLiteral("verticalLayout"));
    frame.layout->setSpacing(0);
    frame.layout->setContentsMargins(0, 0, 0, 0);
    frame.layout->setSizeConstraint(QLayout::SetMaximumSize);
    frame.view = new QQuickWidget(window);
    frame.view->setObjectName(QStringLiteral("quickWidget"));
    frame.view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    frame.layout->addWidget(frame.view);
    frame.button = new QPushButton(window);
    frame.button->setObjectName(buttonName);
    frame.button->setMinimumHeight(25);
    frame.layout->addWidget(frame.button);
    return frame;
}

QString qmlErrorsText(const QQuickWidget &view)
{
    QStringList errors;
    for (const QQmlError &error : view.errors())
        errors << error.toString();
    // Gives an empty string when the view has no errors.
    return errors.join(QStringLiteral("; "));
}
