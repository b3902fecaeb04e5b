/*
 * Builds the widget tree of the signal viewer and fills in its texts. setupUi creates the chart
 * frames and the control strip under the form passed in, calls retranslateUi for the texts, picks
 * the starting choices and connects the form's slots by object name last. These steps depend on
 * one another: texts go into widgets and combo rows that must already exist, and the connecting
 * step finds only children that have been created and named. retranslateUi can run again for a
 * change of language, because it rewrites texts and leaves rows and selections as they are.
 */
#pragma once

// The signal viewer's form, as Designer's compiler would write it: eight chart frames stacked above
// the control strip.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

#include "devicedatagraph.h"

// Holds plain pointers to what setupUi creates. They have no initialisers, so none may be used
// before setupUi has run. The widgets and layouts get a parent at creation, so Qt deletes them
// with the form; this class has no destructor, and its pointers must not be followed once the form
// is gone.
class Ui_GraphForm
{
public:
    QVBoxLayout *verticalLayout;
    QFrame *frameGraph1;
    // The numbers of these inner layouts run against those of the charts: chart n sits in
    // verticalLayout_(10 - n), so chart 1 has verticalLayout_9 and chart 8 has verticalLayout_2.
    // Numbers 10 to 12 belong to the control strip.
    QVBoxLayout *verticalLayout_9;
    DeviceDataGraph *openGLWidgetGraph1;
    QFrame *frameGraph2;
    QVBoxLayout *verticalLayout_8;
    DeviceDataGraph *openGLWidgetGraph2;
    QFrame *frameGraph3;
    QVBoxLayout *verticalLayout_7;
    DeviceDataGraph *openGLWidgetGraph3;
    QFrame *frameGraph4;
    QVBoxLayout *verticalLayout_6;
    DeviceDataGraph *openGLWidgetGraph4;
    QFrame *frameGraph5;
    QVBoxLayout *verticalLayout_5;
    DeviceDataGraph *openGLWidgetGraph5;
    QFrame *frameGraph6;
    QVBoxLayout *verticalLayout_4;
    DeviceDataGraph *openGLWidgetGraph6;
    QFrame *frameGraph7;
    QVBoxLayout *verticalLayout_3;
    DeviceDataGraph *openGLWidgetGraph7;
    QFrame *frameGraph8;
    QVBoxLayout *verticalLayout_2;
    DeviceDataGraph *openGLWidgetGraph8;
    QFrame *frameControls;
    QHBoxLayout *horizontalLayout;
    QGroupBox *groupBoxRate;
    QVBoxLayout *verticalLayout_10;
    // Filter order, limited to 1 to 8, the orders for which GraphForm::filterSet has a set.
    QSpinBox *spinBoxRate;
    QGroupBox *groupBoxFreq;
    QHBoxLayout *horizontalLayout_3;
    // Lower band edge in Hz. Its slot receives a row index, so code that turns the index into a
    // frequency must follow the table in retranslateUi.
    QComboBox *comboBoxHzStart;
    QComboBox *comboBoxHzEnd;
    QGroupBox *groupBoxTime;
    QVBoxLayout *verticalLayout_11;
    // Time base of the charts. The slot on_comboBox_currentIndexChanged is found through exactly
    // this bare object name.
    QComboBox *comboBox;
    QGroupBox *groupBoxVoltage;
    QVBoxLayout *verticalLayout_12;
    QComboBox *comboBoxVoltage;
    QGroupBox *groupBoxScales;
    QGridLayout *gridLayout;
    QCheckBox *checkBoxAutoScale;
    QLabel *label_3;
    QDoubleSpinBox *doubleSpinBoxMax;
    QLabel *label;
    // Row 0 means no channel and rows 1 to 8 the channel of the same number, so channel 3 is row 3
    // here but element 2 of a zero-based array.
    QComboBox *comboBoxScaleNumChannel;
    QLabel *label_2;
    QDoubleSpinBox *doubleSpinBoxMin;
    QGroupBox *groupBox;
    QHBoxLayout *horizontalLayout_2;
    QPushButton *pushButtonClear;
    QPushButton *pushButtonExit;

    // Call it once per form, before anything uses the members. A second call would create a second
    // set of widgets and overwrite the pointers to the first, and Qt does not replace a layout
    // that a widget already has.
    void setupUi(QWidget *GraphForm)
    {
        // The name is a fallback: a form that already has one keeps it.
        if (GraphForm->objectName().isEmpty())
            GraphForm->setObjectName(QString::fromUtf8("GraphForm"));
        GraphForm->resize(1523, 1097);
        verticalLayout = new QVBoxLayout(GraphForm);
        verticalLayout->setObjectName(QString::fromUtf8("verticalLayout"));
        // Zero spacing and margins let the frames touch each other and the form's edges, which
        // leaves the height to the charts and the strip.
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        // Each chart block follows the same pattern: a frame on the form, a layout without margins
        // in the frame, a DeviceDataGraph with the frame as its parent, then the frame added to
        // the outer layout. The order of those last calls, not the field names, decides which
        // chart is higher on the screen.
        frameGraph1 = new QFrame(GraphForm);
        frameGraph1->setObjectName(QString::fromUtf8("frameGraph1"));
        frameGraph1->setFrameShape(QFrame::StyledPanel);
        frameGraph1->setFrameShadow(QFrame::Raised);
        verticalLayout_9 = new QVBoxLayout(frameGraph1);
        verticalLayout_9->setObjectName(QString::fromUtf8("verticalLayout_9"));
        verticalLayout_9->setSpacing(0);
        verticalLayout_9->setContentsMargins(0, 0, 0, 0);
        openGLWidgetGraph1 = new DeviceDataGraph(frameGraph1);
        openGLWidgetGraph1->setObjectName(QString::fromUtf8("openGLWidgetGraph1"));
        verticalLayout_9->addWidget(openGLWidgetGraph1);
        verticalLayout->addWidget(frameGraph1);
        frameGraph2 = new QFrame(GraphForm);
        frameGraph2->setObjectName(QString::fromUtf8("frameGraph2"));
        frameGraph2->setFrameShape(QFrame::StyledPanel);
        frameGraph2->setFrameShadow(QFrame::Raised);
        verticalLayout_8 = new QVBoxLayout(frameGraph2);
        verticalLayout_8->setObjectName(QString::fromUtf8("verticalLayout_8"));
        verticalLayout_8->setSpacing(0);
        verticalLayout_8->setContentsMargins(0, 0, 0, 0);
        openGLWidgetGraph2 = new DeviceDataGraph(frameGraph2);
        openGLWidgetGraph2->setObjectName(QString::fromUtf8("openGLWidgetGraph2"));
        verticalLayout_8->addWidget(openGLWidgetGraph2);
        verticalLayout->addWidget(frameGraph2);
        frameGraph3 = new QFrame(GraphForm);
        frameGraph3->setObjectName(QString::fromUtf8("frameGraph3"));
        frameGraph3->setFrameShape(QFrame::StyledPanel);
        frameGraph3->setFrameShadow(QFrame::Raised);
        verticalLayout_7 = new QVBoxLayout(frameGraph3);
        verticalLayout_7->setObjectName(QString::fromUtf8("verticalLayout_7"));
        verticalLayout_7->setSpacing(0);
        verticalLayout_7->setContentsMargins(0, 0, 0, 0);
        openGLWidgetGraph3 = new DeviceDataGraph(frameGraph3);
        openGLWidgetGraph3->setObjectName(QString::fromUtf8("openGLWidgetGraph3"));
        verticalLayout_7->addWidget(openGLWidgetGraph3);
        verticalLayout->addWidget(frameGraph3);
        frameGraph4 = new QFrame(GraphForm);
        frameGraph4->setObjectName(QString::fromUtf8("frameGraph4"));
        frameGraph4->setFrameShape(QFrame::StyledPanel);
        frameGraph4->setFrameShadow(QFrame::Raised);
        verticalLayout_6 = new QVBoxLayout(frameGraph4);
        verticalLayout_6->setObjectName(QString::fromUtf8("verticalLayout_6"));
        verticalLayout_6->setSpacing(0);
        verticalLayout_6->setContentsMargins(0, 0, 0, 0);
        openGLWidgetGraph4 = new DeviceDataGraph(frameGraph4);
        openGLWidgetGraph4->setObjectName(QString::fromUtf8("openGLWidgetGraph4"));
        verticalLayout_6->addWidget(openGLWidgetGraph4);
        verticalLayout->addWidget(frameGraph4);
        frameGraph5 = new QFrame(GraphForm);
        frameGraph5->setObjectName(QString::fromUtf8("frameGraph5"));
        frameGraph5->setFrameShape(QFrame::StyledPanel);
        frameGraph5->setFrameShadow(QFrame::Raised);
        verticalLayout_5 = new QVBoxLayout(frameGraph5);
        verticalLayout_5->setObjectName(QString::fromUtf8("verticalLayout_5"));
        verticalLayout_5->setSpacing(0);
        verticalLayout_5->setContentsMargins(0, 0, 0, 0);
        openGLWidgetGraph5 = new DeviceDataGraph(frameGraph5);
        openGLWidgetGraph5->setObjectName(QString::fromUtf8("openGLWidgetGraph5"));
        verticalLayout_5->addWidget(openGLWidgetGraph5);
        verticalLayout->addWidget(frameGraph5);
        frameGraph6 = new QFrame(GraphForm);
        frameGraph6->setObjectName(QString::fromUtf8("frameGraph6"));
        frameGraph6->setFrameShape(QFrame::StyledPanel);
        frameGraph6->setFrameShadow(QFrame::Raised);
        verticalLayout_4 = new QVBoxLayout(frameGraph6);
        verticalLayout_4->setObjectName(QString::fromUtf8("verticalLayout_4"));
        verticalLayout_4->setSpacing(0);
        verticalLayout_4->setContentsMargins(0, 0, 0, 0);
        openGLWidgetGraph6 = new DeviceDataGraph(frameGraph6);
        openGLWidgetGraph6->setObjectName(QString::fromUtf8("openGLWidgetGraph6"));
        verticalLayout_4->addWidget(openGLWidgetGraph6);
        verticalLayout->addWidget(frameGraph6);
        frameGraph7 = new QFrame(GraphForm);
        frameGraph7->setObjectName(QString::fromUtf8("frameGraph7"));
        frameGraph7->setFrameShape(QFrame::StyledPanel);
        frameGraph7->setFrameShadow(QFrame::Raised);
        verticalLayout_3 = new QVBoxLayout(frameGraph7);
        verticalLayout_3->setObjectName(QString::fromUtf8("verticalLayout_3"));
        verticalLayout_3->setSpacing(0);
        verticalLayout_3->setContentsMargins(0, 0, 0, 0);
        openGLWidgetGraph7 = new DeviceDataGraph(frameGraph7);
        openGLWidgetGraph7->setObjectName(QString::fromUtf8("openGLWidgetGraph7"));
        verticalLayout_3->addWidget(openGLWidgetGraph7);
        verticalLayout->addWidget(frameGraph7);
        frameGraph8 = new QFrame(GraphForm);
        frameGraph8->setObjectName(QString::fromUtf8("frameGraph8"));
        frameGraph8->setFrameShape(QFrame::StyledPanel);
        frameGraph8->setFrameShadow(QFrame::Raised);
        verticalLayout_2 = new QVBoxLayout(frameGraph8);
        verticalLayout_2->setObjectName(QString::fromUtf8("verticalLayout_2"));
        verticalLayout_2->setSpacing(0);
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);
        openGLWidgetGraph8 = new DeviceDataGraph(frameGraph8);
        openGLWidgetGraph8->setObjectName(QString::fromUtf8("openGLWidgetGraph8"));
        verticalLayout_2->addWidget(openGLWidgetGraph8);
        verticalLayout->addWidget(frameGraph8);

        // Joins verticalLayout after chart 8, so the strip lies at the bottom. Its groups run left
        // to right in the order they are added to horizontalLayout: filter order, band, time base,
        // units, vertical range, buttons.
        frameControls = new QFrame(GraphForm);
        frameControls->setObjectName(QString::fromUtf8("frameControls"));
        frameControls->setMaximumSize(QSize(16777215, 100));
        frameControls->setFrameShape(QFrame::StyledPanel);
        frameControls->setFrameShadow(QFrame::Raised);
        frameControls->setLineWidth(5);
        horizontalLayout = new QHBoxLayout(frameControls);
        horizontalLayout->setObjectName(QString::fromUtf8("horizontalLayout"));
        // With this constraint Qt sets the frame's maximum size from the layout's contents when
        // the layout is activated.
        horizontalLayout->setSizeConstraint(QLayout::SetMaximumSize);

        groupBoxRate = new QGroupBox(frameControls);
        groupBoxRate->setObjectName(QString::fromUtf8("groupBoxRate"));
        verticalLayout_10 = new QVBoxLayout(groupBoxRate);
        verticalLayout_10->setObjectName(QString::fromUtf8("verticalLayout_10"));
        verticalLayout_10->setSizeConstraint(QLayout::SetMinimumSize);
        spinBoxRate = new QSpinBox(groupBoxRate);
        spinBoxRate->setObjectName(QString::fromUtf8("spinBoxRate"));
        // A value set from code is moved to the nearest bound, so 12 would become 8. The starting
        // value 8 equals the initial m_filterOrder in GraphForm; change the two together, because
        // no slot is connected yet to carry the value over.
        spinBoxRate->setMinimum(1);
        spinBoxRate->setMaximum(8);
        spinBoxRate->setValue(8);
        verticalLayout_10->addWidget(spinBoxRate);
        horizontalLayout->addWidget(groupBoxRate);

        groupBoxFreq = new QGroupBox(frameControls);
        groupBoxFreq->setObjectName(QString::fromUtf8("groupBoxFreq"));
        horizontalLayout_3 = new QHBoxLayout(groupBoxFreq);
        horizontalLayout_3->setObjectName(QString::fromUtf8("horizontalLayout_3"));
        comboBoxHzStart = new QComboBox(groupBoxFreq);
        comboBoxHzStart->setObjectName(QString::fromUtf8("comboBoxHzStart"));
        // Only the rows are made here; retranslateUi gives them their texts by index. Setting the
        // text of a row that does not exist does nothing, so the count must match the table there:
        // 6 lower edges and, below, 7 upper ones.
        for (int i = 0; i < 6; ++i)
            comboBoxHzStart->addItem(QString());
        horizontalLayout_3->addWidget(comboBoxHzStart);
        comboBoxHzEnd = new QComboBox(groupBoxFreq);
        comboBoxHzEnd->setObjectName(QString::fromUtf8("comboBoxHzEnd"));
        for (int i = 0; i < 7; ++i)
            comboBoxHzEnd->addItem(QString());
        horizontalLayout_3->addWidget(comboBoxHzEnd);
        horizontalLayout->addWidget(groupBoxFreq);

        groupBoxTime = new QGroupBox(frameControls);
        groupBoxTime->setObjectName(QString::fromUtf8("groupBoxTime"));
        verticalLayout_11 = new QVBoxLayout(groupBoxTime);
        verticalLayout_11->setObjectName(QString::fromUtf8("verticalLayout_11"));
        comboBox = new QComboBox(groupBoxTime);
        comboBox->setObjectName(QString::fromUtf8("comboBox"));
        for (int i = 0; i < 4; ++i)
            comboBox->addItem(QString());
        verticalLayout_11->addWidget(comboBox);
        horizontalLayout->addWidget(groupBoxTime);

        groupBoxVoltage = new QGroupBox(frameControls);
        groupBoxVoltage->setObjectName(QString::fromUtf8("groupBoxVoltage"));
        verticalLayout_12 = new QVBoxLayout(groupBoxVoltage);
        verticalLayout_12->setObjectName(QString::fromUtf8("verticalLayout_12"));
        comboBoxVoltage = new QComboBox(groupBoxVoltage);
        comboBoxVoltage->setObjectName(QString::fromUtf8("comboBoxVoltage"));
        // Row 0 is microvolts, 1 millivolts and 2 volts. The slot gets only the index, so
        // reordering the rows changes what it means.
        for (int i = 0; i < 3; ++i)
            comboBoxVoltage->addItem(QString());
        verticalLayout_12->addWidget(comboBoxVoltage);
        horizontalLayout->addWidget(groupBoxVoltage);

        groupBoxScales = new QGroupBox(frameControls);
        groupBoxScales->setObjectName(QString::fromUtf8("groupBoxScales"));
        gridLayout = new QGridLayout(groupBoxScales);
        gridLayout->setObjectName(QString::fromUtf8("gridLayout"));
        checkBoxAutoScale = new QCheckBox(groupBoxScales);
        checkBoxAutoScale->setObjectName(QString::fromUtf8("checkBoxAutoScale"));
        // Ticked before the slots are connected, so on_checkBoxAutoScale_stateChanged does not run
        // for it. The matching disabled state of the channel, Max and Min controls is therefore
        // set by hand below.
        checkBoxAutoScale->setChecked(true);
        gridLayout->addWidget(checkBoxAutoScale, 0, 0, 1, 1);
        label_3 = new QLabel(groupBoxScales);
        label_3->setObjectName(QString::fromUtf8("label_3"));
        // The last two arguments are the row and column spans. The Max label and box span rows 0
        // and 1, beside the check box and the channel caption, while Min shares row 2 with the
        // channel list.
        gridLayout->addWidget(label_3, 0, 1, 2, 1);
        doubleSpinBoxMax = new QDoubleSpinBox(groupBoxScales);
        doubleSpinBoxMax->setObjectName(QString::fromUtf8("doubleSpinBoxMax"));
        doubleSpinBoxMax->setEnabled(false);
        // The box rounds to its decimals: with one, 12.34 set from code is kept as 12.3. The
        // limits below replace the default range of 0 to 99.99, which would shut out negative
        // values; the value stays at 0, which lies inside them.
        doubleSpinBoxMax->setDecimals(1);
        doubleSpinBoxMax->setMinimum(-10000000.0);
        doubleSpinBoxMax->setMaximum(10000000.0);
        gridLayout->addWidget(doubleSpinBoxMax, 0, 2, 2, 1);
        label = new QLabel(groupBoxScales);
        label->setObjectName(QString::fromUtf8("label"));
        gridLayout->addWidget(label, 1, 0, 1, 1);
        comboBoxScaleNumChannel = new QComboBox(groupBoxScales);
        comboBoxScaleNumChannel->setObjectName(QString::fromUtf8("comboBoxScaleNumChannel"));
        comboBoxScaleNumChannel->setEnabled(false);
        for (int i = 0; i < 9; ++i)
            comboBoxScaleNumChannel->addItem(QString());
        gridLayout->addWidget(comboBoxScaleNumChannel, 2, 0, 1, 1);
        label_2 = new QLabel(groupBoxScales);
        label_2->setObjectName(QString::fromUtf8("label_2"));
        gridLayout->addWidget(label_2, 2, 1, 1, 1);
        doubleSpinBoxMin = new QDoubleSpinBox(groupBoxScales);
        doubleSpinBoxMin->setObjectName(QString::fromUtf8("doubleSpinBoxMin"));
        doubleSpinBoxMin->setEnabled(false);
        // Same decimals and limits as the Max box, so a value that one can hold the other can hold
        // too.
        doubleSpinBoxMin->setDecimals(1);
        doubleSpinBoxMin->setMinimum(-10000000.0);
        doubleSpinBoxMin->setMaximum(10000000.0);
        gridLayout->addWidget(doubleSpinBoxMin, 2, 2, 1, 1);
        horizontalLayout->addWidget(groupBoxScales);

        groupBox = new QGroupBox(frameControls);
        groupBox->setObjectName(QString::fromUtf8("groupBox"));
        horizontalLayout_2 = new QHBoxLayout(groupBox);
        horizontalLayout_2->setObjectName(QString::fromUtf8("horizontalLayout_2"));
        pushButtonClear = new QPushButton(groupBox);
        pushButtonClear->setObjectName(QString::fromUtf8("pushButtonClear"));
        // At least 40 high, because the caption has a line break and takes two lines; a minimum
        // width of 0 leaves the width to the layout.
        pushButtonClear->setMinimumSize(QSize(0, 40));
        horizontalLayout_2->addWidget(pushButtonClear);
        pushButtonExit = new QPushButton(groupBox);
        pushButtonExit->setObjectName(QString::fromUtf8("pushButtonExit"));
        pushButtonExit->setMinimumSize(QSize(0, 40));
        horizontalLayout_2->addWidget(pushButtonExit);
        horizontalLayout->addWidget(groupBox);
        verticalLayout->addWidget(frameControls);

        // Has to follow the creation of the widgets and combo rows, since it uses the pointers and
        // writes the texts row by row.
        retranslateUi(GraphForm);

        // The initial indexes come before the connections, so no handler runs while the form is built.
        comboBoxHzStart->setCurrentIndex(3);
        // Rows 3 and 1 read 1 and 20 Hz, the same band that m_lowFrequency and m_highFrequency
        // start with in GraphForm. Keep them equal, as no slot reports the starting choice.
        comboBoxHzEnd->setCurrentIndex(1);
        comboBox->setCurrentIndex(1);
        // A combo box moves to row 0 when it receives its first row, so this call states the
        // starting unit without changing it.
        comboBoxVoltage->setCurrentIndex(0);

        // Connects slots named on_<object name>_<signal>, so the clicked signal of pushButtonClear
        // reaches on_pushButtonClear_clicked. Renaming an object without its slot still compiles
        // but loses the connection. It must stay after the widgets are created and named.
        QMetaObject::connectSlotsByName(GraphForm);
    }

    // The worded captions are looked up in the context "GraphForm" with the literal as the key.
    // When no installed translator knows the key, the literal itself is returned, so the Russian
    // text serves as both key and fallback. Editing a literal cuts it off from its existing
    // translations.
    void retranslateUi(QWidget *GraphForm)
    {
        GraphForm->setWindowTitle(QCoreApplication::translate("GraphForm", "Form", nullptr));
        groupBoxRate->setTitle(QCoreApplication::translate("GraphForm", "Порядок фильтра:", nullptr));
        groupBoxFreq->setTitle(QCoreApplication::translate("GraphForm", "Отображать сигнал в диапазоне (Гц):", nullptr));
        // The bound of the loop is written by hand: it must not exceed the length of the array, or
        // the loop reads past its end.
        const char *const starts[] = {"0.05", "0.1", "0.5", "1", "2.5", "5"};
        for (int i = 0; i < 6; ++i)
            comboBoxHzStart->setItemText(i, QString::fromLatin1(starts[i]));
        // The largest lower edge is 5 and the smallest upper edge is 15, so every pair of choices
        // gives a band whose low end is below its high end. Check this again when adding a value.
        const char *const ends[] = {"15", "20", "25", "30", "40", "50", "70"};
        for (int i = 0; i < 7; ++i)
            comboBoxHzEnd->setItemText(i, QString::fromLatin1(ends[i]));
        groupBoxTime->setTitle(QCoreApplication::translate("GraphForm", "Время в графиках", nullptr));
        // The slot receives the row index, not the text, so a number of seconds changed here must
        // also change where the index is interpreted.
        comboBox->setItemText(0, QCoreApplication::translate("GraphForm", "2 секунды", nullptr));
        comboBox->setItemText(1, QCoreApplication::translate("GraphForm", "5 секунд", nullptr));
        comboBox->setItemText(2, QCoreApplication::translate("GraphForm", "10 секунд", nullptr));
        comboBox->setItemText(3, QCoreApplication::translate("GraphForm", "20 секунд", nullptr));
        groupBoxVoltage->setTitle(QCoreApplication::translate("GraphForm", "Значение по оси Y", nullptr));
        comboBoxVoltage->setItemText(0, QCoreApplication::translate("GraphForm", "Микровольты", nullptr));
        comboBoxVoltage->setItemText(1, QCoreApplication::translate("GraphForm", "Милливольты", nullptr));
        comboBoxVoltage->setItemText(2, QCoreApplication::translate("GraphForm", "Вольты", nullptr));
        groupBoxScales->setTitle(QString());
        checkBoxAutoScale->setText(QCoreApplication::translate("GraphForm", "Автомаштабирование", nullptr));
        label_3->setText(QCoreApplication::translate("GraphForm", "Max:", nullptr));
        label->setText(QCoreApplication::translate("GraphForm", "Номер канала:", nullptr));
        comboBoxScaleNumChannel->setItemText(0, QCoreApplication::translate("GraphForm", "Не выбран", nullptr));
        // Starts at 1 because row 0 has just received its own text.
        for (int i = 1; i <= 8; ++i)
            comboBoxScaleNumChannel->setItemText(i, QString::number(i));
        label_2->setText(QCoreApplication::translate("GraphForm", "Min:", nullptr));
        groupBox->setTitle(QString());
        pushButtonClear->setText(QCoreApplication::translate("GraphForm", "Очистить\nграфики", nullptr));
        pushButtonExit->setText(QCoreApplication::translate("GraphForm", "Закрыть", nullptr));
    }
};
