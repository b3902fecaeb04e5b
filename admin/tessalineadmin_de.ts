<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="ru">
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
