#pragma once

#include <QTimer>

#include <memory>

#include "adminwindow.h"
#include "eegdevicetypes.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QQuickItem;
class QQuickWidget;
class QSpacerItem;
class QVBoxLayout;

// The electrode names in diagram order; index i shows the impedance under sample key 12 + i.
extern const char *const g_StrElectodes[10];

// The start window's widgets, built in code with the translation context "StartWindow".
class Ui_StartWindow
{
public:
    QAction *action_Settings = nullptr;
    QAction *action_ShowUserGuide = nullptr;
    QAction *action_Exit = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QMenuBar *menuBar = nullptr;
    QMenu *menu = nullptr;
    QWidget *widget_4 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QQuickWidget *qw_EegInfo = nullptr;
    QLabel *l_ConnectionInfo = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widget_2 = nullptr;
    QPushButton *pb_Start = nullptr;
    QWidget *widget_3 = nullptr;

    void setupUi(QWidget *window);
    void retranslateUi(QWidget *window);
};

// Child window 1: the head diagram with every electrode's impedance and the battery, the status
// line and Start. Once the update check is done it runs the connection check of the web service
// and the classifiers, then connects the headset and reconnects it after a loss. Seconds are those
// of the hub's monotonic clock.
class StartWindow : public AdminWindow
{
    Q_OBJECT
public:
    explicit StartWindow(QWidget *parent = nullptr);
    ~StartWindow() override;

    void StartPingTimer() override;
    void setCalibrationResult(int result) override;
    bool CheckConnections();
    void updateLanguage() override;
    void OnConnectEeg(bool connected);
    // "user_guide.pdf" of the working directory in the desktop's viewer; a box when that fails.
    static void ShowUserGuide();

    // For the tests: the form, the diagram's root (null when it did not load) and the timers.
    Ui_StartWindow *form() const { return m_form.get(); }
    QQuickItem *diagramRoot() const;
    QTimer *autoConnectTimer() { return &m_autoConnectTimer; }
    QTimer *pingTimer() { return &m_pingTimer; }
    bool connecting() const { return m_connecting; }
    // The process-wide impedance state of the evaluated second; tests start from a clean one.
    static void resetImpedanceState();

public slots:
    void on_AutoConnectEegTimerTimer();
    void on_StartupPingTimerTimer();
    void onTimerEeg() override;
    void OnUpdateEegData(KELTO_EEG_DEVICES device, KELTO_EEG_DATA_LIST eegData) override;
    void OnUpdateBatteryState(int charge) override;
    void on_action_Settings_triggered();
    void on_action_Exit_triggered();
    void on_pb_Start_clicked();
    void on_action_ShowUserGuide_triggered();

private:
    void setStatus(const QString &text);
    void evaluateSecond();
    // Appends the battery lines to text and disables Start at a critical charge.
    void applyBatteryRule(QString &text);
    static bool electrodeReplaced(int index);

    std::unique_ptr<Ui_StartWindow> m_form;
    QTimer m_autoConnectTimer;
    QTimer m_pingTimer;
    int m_batteryCharge = 0;
    int m_calibrationResult = 0;
    int m_ticksWithoutData = 0;
    int m_autoConnectDelay = 3000;
    int m_pingDelay = 3000;
    // A headset attempt runs (its end comes from the event loop).
    bool m_connecting = false;
};
