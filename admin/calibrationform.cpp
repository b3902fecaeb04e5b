#include "calibrationform.h"

#include <QEvent>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QShowEvent>
#include <QVBoxLayout>

#include "adminhub.h"

CalibrationForm::CalibrationForm(QString classifierUrl, QWidget *parent)
    : AdminWindow(parent), m_webService(QStringLiteral("admin"), nullptr), m_classifierUrl(std::move(classifierUrl))
{
    for (int i = 0; i < 10; ++i) {
        m_impedanceMin[i] = 99999.0;
        m_impedanceMax[i] = -99999.0;
    }
    buildWidgets();
}

CalibrationForm::~CalibrationForm()
{
    qDeleteAll(m_stimulDataList);
    m_stimulDataList.clear();
}

void CalibrationForm::buildWidgets()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CalibrationForm"));
    resize(908, 626);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_verticalLayout->setSizeConstraint(QLayout::SetMaximumSize);
    m_quickWidget = new QQuickWidget(this);
    m_quickWidget->setObjectName(QStringLiteral("quickWidget"));
    m_quickWidget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    m_verticalLayout->addWidget(m_quickWidget);
    m_pushButtonClose = new QPushButton(this);
    m_pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pushButtonClose->setMinimumHeight(25);
    m_verticalLayout->addWidget(m_pushButtonClose);
    updateLanguage();
}

void CalibrationForm::UpdateFocus() { m_quickWidget->setFocus(Qt::OtherFocusReason); }

void CalibrationForm::updateLanguage()
{
    setWindowTitle(tr("Калибровка"));
    m_pushButtonClose->setText(tr("Закрыть"));
}

bool CalibrationForm::eventFilter(QObject *watched, QEvent *event) { return AdminWindow::eventFilter(watched, event); }
void CalibrationForm::formCalibrationPicture(QVector<CalibPicture> &list) { list.clear(); }
void CalibrationForm::randomizePictures(QVector<CalibPicture> &) {}
void CalibrationForm::flashFrameShown() {}
void CalibrationForm::onMainTimer() {}
void CalibrationForm::onKeyReleased(int) {}
void CalibrationForm::onClassificatorAnswer() {}
void CalibrationForm::WebServiceFoundTimer() {}
void CalibrationForm::showEvent(QShowEvent *event) { AdminWindow::showEvent(event); }
QQuickItem *CalibrationForm::screenRoot() const { return m_quickWidget->rootObject(); }
void CalibrationForm::onTimerShow() {}
void CalibrationForm::on_pushButtonClose_clicked() {}
void CalibrationForm::onMainTimerShowWaitDialog() {}
void CalibrationForm::onMainTimerBlink() {}
void CalibrationForm::onMainTimerShowResult() {}
void CalibrationForm::onMainTimerShowCell() {}
void CalibrationForm::onMaintTimerShowError() {}
void CalibrationForm::onMainTimerWaitBeforeBlink() {}
void CalibrationForm::connectClassifier() {}
void CalibrationForm::logInToWebService() {}
void CalibrationForm::sendCalibrationReset() {}
void CalibrationForm::buildFlashPlan(bool) {}
void CalibrationForm::drawNextTarget() {}
void CalibrationForm::stopWithMessage(const char *) {}
void CalibrationForm::CheckUpdateCalibrationResultMessage() {}
void CalibrationForm::fixNewStimul(const QList<int> &, StimulLogger::EventType) {}
void CalibrationForm::showButton(int) {}
void CalibrationForm::flashButtons(const QList<int> &) {}
void CalibrationForm::unFlashAllButtons() {}
void CalibrationForm::showDialog(const QString &) {}
void CalibrationForm::showDialogWithButtons(const QString &) {}
void CalibrationForm::hideDialog() {}
void CalibrationForm::setProgress(int) {}
void CalibrationForm::initChatOrPictureScreen(QQuickItem *) {}
void CalibrationForm::initSectorScreen(QQuickItem *) {}
WorkScheme CalibrationForm::currentScheme() const
{
    return config() ? config()->getCurrentScheme() : WorkScheme();
}
ProgramConfig *CalibrationForm::config() const { return g_mainWin ? g_mainWin->getConfig() : nullptr; }
CLogger *CalibrationForm::log() const { return g_mainWin ? g_mainWin->getLogger() : nullptr; }
qint64 CalibrationForm::nowMs() const { return g_mainWin ? g_mainWin->monotonicMs() : 0; }
int CalibrationForm::wholeSecondsInState() const { return int((nowMs() - m_stateStartMs) / 1000); }
WebService *CalibrationForm::classifierTransport() { return nullptr; }
void CalibrationForm::sendApplicationEvent(int, const QList<CEvent> &) {}
int CalibrationForm::eventWindowId() const { return currentScheme().keyboardType == 0 ? 6 : 8; }
