/*
 * Builds a window with a centred title and a row of buttons chosen by the window type. The
 * constructor collects the buttons with their untranslated texts, places them in the row and then
 * lets updateLanguage fill in title and labels. The same stored texts serve each later language
 * change. A click goes to the hub through g_mainWin or, for the exit button, closes all windows.
 */
#include "placeholderwindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderWindow::PlaceholderWindow(AdminHub::WindowType type, QWidget *parent)
    : AdminWindow(parent), m_type(type)
{
    setObjectName(QStringLiteral("PlaceholderWindow%1").arg(int(type)));
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPointSize(24);
    m_title->setFont(font);
    layout->addStretch(1);
    layout->addWidget(m_title);
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    layout->addStretch(1);
    // Makes a click handler for one target window. The target is captured by value because the
    // handler runs long after this call has returned, and the hub pointer is tested at the click,
    // not now.
    const auto request = [](AdminHub::WindowType next) {
        return [next] {
            if (g_mainWin)
                g_mainWin->showNewWindow(next);
        };
    };
    switch (type) {
    case AdminHub::StartWindowType:
        addButton(QT_TR_NOOP("Настройки"), request(AdminHub::SettingsWindowType));
        addButton(QT_TR_NOOP("Старт"), [] {
            if (g_mainWin)
                g_mainWin->startChatting();
        });
        addButton(QT_TR_NOOP("Выход"), [] { QApplication::closeAllWindows(); });
        break;
    case AdminHub::SettingsWindowType:
        addButton(QT_TR_NOOP("Калибровка"), request(AdminHub::CalibrationFormType));
        addButton(QT_TR_NOOP("Просмотр сигнала"), request(AdminHub::GraphFormType));
        addButton(QT_TR_NOOP("Пример"), request(AdminHub::PresentationFormType));
        addButton(QT_TR_NOOP("Назад"), request(AdminHub::StartWindowType));
        break;
    // Calibration goes back to the start window, although the settings window is where its button
    // sits; the types under default go back to the settings.
    case AdminHub::CalibrationFormType:
        addButton(QT_TR_NOOP("Назад"), request(AdminHub::StartWindowType));
        break;
    default:
        addButton(QT_TR_NOOP("Назад"), request(AdminHub::SettingsWindowType));
        break;
    }
    for (const auto &button : m_buttons)
        row->addWidget(button.first);
    updateLanguage();
}

// Only the pointer to the text is stored, so it must outlive the window, as the string literals
// passed here do. The label stays blank until updateLanguage runs.
void PlaceholderWindow::addButton(const char *text, std::function<void()> action)
{
    auto *button = new QPushButton(this);
    button->setMinimumSize(200, 60);
    connect(button, &QPushButton::clicked, this, std::move(action));
    m_buttons.append({button, text});
}

void PlaceholderWindow::updateLanguage()
{
    static const char *const names[] = {"", QT_TR_NOOP("Окно запуска"), QT_TR_NOOP("Настройки"),
                                        QT_TR_NOOP("Калибровка"), QT_TR_NOOP("Просмотр сигнала"),
                                        QT_TR_NOOP("Пример")};
    // The type's number is the index into names, so the table must keep the order of the enum
    // values: 4 picks the fifth entry after the first. A value outside 1 to 5 falls back to entry
    // 0 and cannot read past the table.
    const int index = int(m_type) >= 1 && int(m_type) <= 5 ? int(m_type) : 0;
    m_title->setText(tr(names[index]));
    for (const auto &button : m_buttons)
        button.first->setText(tr(button.second));
}
