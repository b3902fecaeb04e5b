#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QTimer>

#include "adminwindow.h"
#include "programconfig.h"
#include "utility.h"

class ContactsImageProvider;
class QPushButton;
class QQuickItem;
class QQuickWidget;
class QStringListModel;
class QVBoxLayout;

// The example window: the current scheme's keyboard screen with made-up content, flashing without
// end in the scheme's rhythm and paradigm, so the carer can judge colours, sizes and speed before a
// calibration. It reads the hub's saved configuration at every tick, records nothing and sends
// nothing; "Закрыть" goes back to the settings window.
class PresentationForm : public AdminWindow
{
    Q_OBJECT
public:
    explicit PresentationForm(QWidget *parent = nullptr);
    ~PresentationForm() override;

    void UpdateFocus() override;
    void updateLanguage() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Lights the ids on the screen in order, and darkens every cell; nothing without a screen root.
    void flashButtons(const QList<int> &ids);
    void unFlashAllButtons();
    void initQml();

protected:
    void showEvent(QShowEvent *event) override;
    // The shown screen's root, null when the document did not load; the tests put a spy in its place.
    virtual QQuickItem *screenRoot() const;

protected slots:
    void onTimerShow();
    void onMainTimer() override;

private slots:
    void on_pushButtonExit_clicked();

private:
    void lightNextGroup(const WorkScheme &scheme);

    QVBoxLayout *m_verticalLayout = nullptr;
    QQuickWidget *m_quickWidget = nullptr;
    QPushButton *m_pushButtonExit = nullptr;

    QTimer m_qmlInitTimer{this};
    QTimer m_flashTimer{this};
    int m_tick = 0;
    bool m_ready = true;
    QList<IdsRowCol> m_plan;
    IdsRowCol m_lastEntry{0, 0};
    ContactsImageProvider *m_imageProvider = nullptr; // owned by the view's engine
    QStringListModel *m_messages = nullptr;
    // The screen shown: the sector screen for every keyboard type but 0.
    bool m_sectorScreen = false;
    int m_rows = 5;
    int m_columns = 9;
    QElapsedTimer m_clock;
    QList<CellData> m_blackHalf;
    QList<CellData> m_whiteHalf;
};
