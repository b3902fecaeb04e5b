<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="ru">
<context>
    <name>GraphForm</name>
    <message>
        <source>Канал %i</source>
        <translation>Kanal %i</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Порядок фильтра:</source>
        <translation>Filterordnung:</translation>
    </message>
    <message>
        <source>Отображать сигнал в диапазоне (Гц):</source>
        <translation>Signal im Band anzeigen (Hz):</translation>
    </message>
    <message>
        <source>Время в графиках</source>
        <translation>Zeit in den Diagrammen</translation>
    </message>
    <message>
        <source>2 секунды</source>
        <translation>2 Sekunden</translation>
    </message>
    <message>
        <source>5 секунд</source>
        <translation>5 Sekunden</translation>
    </message>
    <message>
        <source>10 секунд</source>
        <translation>10 Sekunden</translation>
    </message>
    <message>
        <source>20 секунд</source>
        <translation>20 Sekunden</translation>
    </message>
    <message>
        <source>Значение по оси Y</source>
        <translation>Werte der Y-Achse</translation>
    </message>
    <message>
        <source>Микровольты</source>
        <translation>Mikrovolt</translation>
    </message>
    <message>
        <source>Милливольты</source>
        <translation>Millivolt</translation>
    </message>
    <message>
        <source>Вольты</source>
        <translation>Volt</translation>
    </message>
    <message>
        <source>Автомаштабирование</source>
        <translation>Automatische Skalierung</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <source>Номер канала:</source>
        <translation>Kanalnummer:</translation>
    </message>
    <message>
        <source>Не выбран</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <source>Очистить
графики</source>
        <translation>Diagramme
leeren</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Schließen</translation>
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
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Не удалось запустить файл %1</source>
        <translation>Die Datei %1 konnte nicht gestartet werden</translation>
    </message>
</context>
<context>
    <name>PlaceholderWindow</name>
    <message>
        <source>Настройки</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Калибровка</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>Просмотр сигнала</source>
        <translation>Signalanzeige</translation>
    </message>
    <message>
        <source>Пример</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Окно запуска</source>
        <translation>Startfenster</translation>
    </message>
</context>
<context>
    <name>PresentationForm</name>
    <message>
        <source>Пример</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Я: СООБЩЕНИЕ 1</source>
        <translation>Ich: NACHRICHT 1</translation>
    </message>
    <message>
        <source>сообщение 2</source>
        <translation>Nachricht 2</translation>
    </message>
    <message>
        <source>Я: СООБЩЕНИЕ 3</source>
        <translation>Ich: NACHRICHT 3</translation>
    </message>
    <message>
        <source>сообщение 4</source>
        <translation>Nachricht 4</translation>
    </message>
</context>
</TS>
