<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>GraphForm</name>
    <message>
        <source>Канал %i</source>
        <translation>Channel %i</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Порядок фильтра:</source>
        <translation>Filter order:</translation>
    </message>
    <message>
        <source>Отображать сигнал в диапазоне (Гц):</source>
        <translation>Show the signal in the band (Hz):</translation>
    </message>
    <message>
        <source>Время в графиках</source>
        <translation>Time in the charts</translation>
    </message>
    <message>
        <source>2 секунды</source>
        <translation>2 seconds</translation>
    </message>
    <message>
        <source>5 секунд</source>
        <translation>5 seconds</translation>
    </message>
    <message>
        <source>10 секунд</source>
        <translation>10 seconds</translation>
    </message>
    <message>
        <source>20 секунд</source>
        <translation>20 seconds</translation>
    </message>
    <message>
        <source>Значение по оси Y</source>
        <translation>Y axis values</translation>
    </message>
    <message>
        <source>Микровольты</source>
        <translation>Microvolts</translation>
    </message>
    <message>
        <source>Милливольты</source>
        <translation>Millivolts</translation>
    </message>
    <message>
        <source>Вольты</source>
        <translation>Volts</translation>
    </message>
    <message>
        <source>Автомаштабирование</source>
        <translation>Autoscale</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <source>Номер канала:</source>
        <translation>Channel number:</translation>
    </message>
    <message>
        <source>Не выбран</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <source>Очистить
графики</source>
        <translation>Clear
charts</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tessaline</source>
        <translation>Tessaline</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Не удалось запустить файл %1</source>
        <translation>Could not start the file %1</translation>
    </message>
</context>
<context>
    <name>PlaceholderWindow</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Калибровка</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Просмотр сигнала</source>
        <translation>Signal viewer</translation>
    </message>
    <message>
        <source>Пример</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Окно запуска</source>
        <translation>Start window</translation>
    </message>
</context>
<context>
    <name>PresentationForm</name>
    <message>
        <source>Пример</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Я: СООБЩЕНИЕ 1</source>
        <translation>Me: MESSAGE 1</translation>
    </message>
    <message>
        <source>сообщение 2</source>
        <translation>message 2</translation>
    </message>
    <message>
        <source>Я: СООБЩЕНИЕ 3</source>
        <translation>Me: MESSAGE 3</translation>
    </message>
    <message>
        <source>сообщение 4</source>
        <translation>message 4</translation>
    </message>
</context>
</TS>
