#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "ccustombutton.h"
#include "customscreenfile.h"
#include "customscreeninfo.h"
#include "editcustombuttondialog.h"
#include "utility.h"

class CLogger;
class QGridLayout;
class QLabel;
class QPushButton;
class QQuickItem;
class QQuickWidget;
class QSpacerItem;

class Ui_CustomScreenDesignerTab
{
public:
    QGridLayout *gridLayout = nullptr;
    QSpacerItem *horizontalSpacerLeft = nullptr;
    QPushButton *pb_Create = nullptr;
    QPushButton *pb_Edit = nullptr;
    QPushButton *pb_Load = nullptr;
    QSpacerItem *horizontalSpacerRight = nullptr;
    QLabel *l_CurrentScreenName = nullptr;
    QQuickWidget *qw_QML = nullptr;

    void setupUi(QWidget *tab);
    void retranslateUi(QWidget *tab);
};

// The settings window's custom screen designer: one screen file at a time in a live preview (the
// document the chat program runs), flashing on the saved scheme's timing. Every change is written
// to the screen's file at once; a cell is found by its id, never by its place in the list, as the
// preview draws it and the chat program runs it.
class CustomScreenDesignerTab : public QWidget
{
    Q_OBJECT
public:
    // The screen file being edited (absolute); empty until a tab is built.
    static QString CUSTOM_SCREEN_PATH;

    explicit CustomScreenDesignerTab(QWidget *parent = nullptr);
    ~CustomScreenDesignerTab() override;

    // Reloads the preview; 50 ms later it is set up again in the saved scheme's look.
    void UpdateScreenScheme();
    void updateLanguage();

    Ui_CustomScreenDesignerTab *form() const { return m_form.get(); }
    QString screensFolder() const { return m_screensFolder; }
    CustomScreenInfo screenInfo() const { return m_info; }
    QList<CCustomButton> cells() const { return m_cells; }
    int cellCount() const { return m_cellCount; }
    EditCustomButtonDialog *cellEditor() const { return m_editor; }
    QQuickItem *previewRoot() const;

public slots:
    void OnButtonClicked(int id);
    void OnUpdateButtonFromEditor(CCustomButton button);
    void OnScreenSelected(CustomScreenInfo info, bool isCreation, bool *ok);
    void on_pb_Create_clicked();
    void on_pb_Edit_clicked();
    void on_pb_Load_clicked();
    void onMainTimer();

protected:
    // True when the file now holds the screen; a failure has its log line (the box is the caller's).
    // refused: a text holds a character that the file cannot carry.
    bool Save(const QString &path, bool *refused = nullptr);
    // The screen read into the tab when the result is usable; otherwise nothing changes.
    CustomScreenFile::ReadResult Load(const QString &path);
    void CreateButtons(int from, int to);
    void initQml();
    void UpdateButton(const CCustomButton &button);
    void showButton(int id);
    void flashButtons(const QList<int> &ids);
    void unFlashAllButtons();
    void DeleteEditCustomButtonDialog();

private:
    CLogger *logger() const;
    QString screenNameOf(const QString &path) const;
    void setLabel();
    // The screen in memory becomes the one shown, with path as its file.
    void showCurrent(const QString &path);
    // Places of the grid that no cell names get default cells, so every shown cell can be edited.
    void fillMissingPlaces();
    // The first cell of each id counts; a later one with a taken id is kept but never shown.
    int indexOfCell(int id) const;
    bool isShownCell(int index) const;
    // A shown cell id, or -1: the id is negative, off the grid or held by no cell.
    int editableIndex(int id) const;
    bool nextGroup(QList<int> &group);
    // Save with the carer told when it fails.
    bool saveOrSay(const QString &path, QWidget *boxParent);
    void sayReadFailure(const QString &path, const CustomScreenFile::ReadResult &result);
    void closeCellEditor();

    std::unique_ptr<Ui_CustomScreenDesignerTab> m_form;
    QString m_workingDir;
    QString m_screensFolder;
    int m_cellCount = 0;
    CustomScreenInfo m_info;
    QList<CCustomButton> m_cells;
    QTimer *m_qmlInitTimer = nullptr;
    QTimer *m_flashTimer = nullptr;
    int m_tick = 0;
    bool m_groupDue = true;
    QList<IdsInt> m_singleQueue;
    QList<IdsRowCol> m_rowColQueue;
    IdsRowCol m_lastRowCol{0, 0};
    int m_lastCell = 0;
    QPointer<EditCustomButtonDialog> m_editor;
    // The root that initQml has set up: a second run on it would build the grid twice.
    QPointer<QQuickItem> m_initialisedRoot;
    // A file shown only in part (or not at all): set aside as ".broken" before it is first overwritten.
    QString m_setAsidePending;
};
