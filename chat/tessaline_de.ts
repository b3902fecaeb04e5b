<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QWidget</name>
    <message>
        <source>ПРИВЕТ!</source>
        <translation>HALLO!</translation>
    </message>
    <message>
        <source>КАК ДЕЛА?</source>
        <translation>WIE GEHT'S?</translation>
    </message>
    <message>
        <source>ОТЛИЧНО</source>
        <translation>SUPER</translation>
    </message>
    <message>
        <source>ПОКА</source>
        <translation>TSCHÜSS</translation>
    </message>
    <message>
        <source>СТАРТ ЧЕРЕЗ %i</source>
        <translation>START IN %i</translation>
    </message>
    <message>
        <source>Идет подключение к ЭЭГ</source>
        <translation>Verbindung zum EEG wird hergestellt</translation>
    </message>
    <message>
        <source>Загрузка информации с сервера...</source>
        <translation>Informationen werden vom Server geladen...</translation>
    </message>
    <message>
        <source>Не могу получить список контактов.
Проверьте соединение и перезапустите программу.</source>
        <translation>Die Kontaktliste kann nicht abgerufen werden.
Prüfen Sie die Verbindung und starten Sie das Programm neu.</translation>
    </message>
    <message>
        <source>Не могу получить список чатов.
Проверьте соединение и перезапустите программу.</source>
        <translation>Die Chatliste kann nicht abgerufen werden.
Prüfen Sie die Verbindung und starten Sie das Programm neu.</translation>
    </message>
    <message>
        <source>Не могу получить информацию о сообщениях.
Проверьте соединение и перезапустите программу.</source>
        <translation>Die Informationen zu den Nachrichten können nicht abgerufen werden.
Prüfen Sie die Verbindung und starten Sie das Programm neu.</translation>
    </message>
    <message>
        <source>Не могу получить информацию о новостных каналах.
Проверьте соединение и перезапустите программу.</source>
        <translation>Die Informationen zu den Nachrichtenkanälen können nicht abgerufen werden.
Prüfen Sie die Verbindung und starten Sie das Programm neu.</translation>
    </message>
    <message>
        <source>Блокнот</source>
        <translation>Notizblock</translation>
    </message>
</context>
</TS>
