#pragma once

#include "basetab.h"

namespace Ui {
class WinParamsTab;
}

// The colours of the screens' windows: background, text windows, input text, their border.
class WinParamsTab : public BaseTab
{
    Q_OBJECT
public:
    explicit WinParamsTab(QWidget *parent = nullptr);
    ~WinParamsTab() override;

    void updateLanguage();

public slots:
    void updateColorScheme(WorkScheme schm, int schmNum) override;

protected:
    void setConfig(ProgramConfig &conf) override;

private slots:
    void on_pushButtonBackgroundColorMainWindow_clicked();
    void on_pushButtonBackgroundColorChatWindow_clicked();
    void on_pushButtonTextColorInChatWindow_clicked();
    void on_pushButtonColorChatWindowBorder_clicked();
    void on_pushButtonTextToDelColorInChatWindow_clicked();

private:
    void fill(const WorkScheme &scheme);

    Ui::WinParamsTab *ui;
};
