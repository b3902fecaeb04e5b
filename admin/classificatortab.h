#pragma once

#include <QVector>

#include "basetab.h"
#include "classificatorlistitem.h"

class QPoint;
namespace Ui {
class ClassificatorTab;
}

// The classifier link (client and classifier ends, HTTP, parameters) and the tested classifiers: the
// selected row is the next calibration's classifier, the context menu hands a calibrated one to the
// chat and game programs.
class ClassificatorTab : public BaseTab
{
    Q_OBJECT
public:
    explicit ClassificatorTab(QWidget *parent = nullptr);
    ~ClassificatorTab() override;

    // row: the row to select; negative keeps the current one. A disabled row is never selected.
    void UpdateClassificatorsList(const QVector<ClassificatorListItem> &list, int row);
    void UpdateUsedClassificators(const ClassificatorListItem &used);
    void updateLanguage();

protected:
    void setConfig(ProgramConfig &conf) override;

private slots:
    void on_comboBoxChatIp_currentIndexChanged(int index);
    void on_lineEditClientIpAndroid_editingFinished();
    void on_lineEditClassificatorIp_textChanged(const QString &text);
    void on_spinBoxClassifPort_valueChanged(int value);
    void on_spinBoxChatPort_valueChanged(int value);
    void on_checkBoxUseHTTP_stateChanged(int state);
    void on_lineEditClassificatorParams_textChanged(const QString &text);
    void on_lw_AvailableClassificators_currentRowChanged(int currentRow);
    void on_lw_AvailableClassificators_customContextMenuRequested(const QPoint &pos);

private:
    Ui::ClassificatorTab *ui;
};
