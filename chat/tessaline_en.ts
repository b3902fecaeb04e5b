<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QWidget</name>
    <message>
        <source>ПРИВЕТ!</source>
        <translation>HELLO!</translation>
    </message>
    <message>
        <source>КАК ДЕЛА?</source>
        <translation>HOW ARE YOU?</translation>
    </message>
    <message>
        <source>ОТЛИЧНО</source>
        <translation>GREAT</translation>
    </message>
    <message>
        <source>ПОКА</source>
        <translation>BYE</translation>
    </message>
    <message>
        <source>СТАРТ ЧЕРЕЗ %i</source>
        <translation>START IN %i</translation>
    </message>
    <message>
        <source>Идет подключение к ЭЭГ</source>
        <translation>Connecting to the EEG</translation>
    </message>
    <message>
        <source>Загрузка информации с сервера...</source>
        <translation>Loading information from the server...</translation>
    </message>
    <message>
        <source>Не могу получить список контактов.
Проверьте соединение и перезапустите программу.</source>
        <translation>Cannot get the contact list.
Check the connection and restart the program.</translation>
    </message>
    <message>
        <source>Не могу получить список чатов.
Проверьте соединение и перезапустите программу.</source>
        <translation>Cannot get the chat list.
Check the connection and restart the program.</translation>
    </message>
    <message>
        <source>Не могу получить информацию о сообщениях.
Проверьте соединение и перезапустите программу.</source>
        <translation>Cannot get the message information.
Check the connection and restart the program.</translation>
    </message>
    <message>
        <source>Не могу получить информацию о новостных каналах.
Проверьте соединение и перезапустите программу.</source>
        <translation>Cannot get the news channel information.
Check the connection and restart the program.</translation>
    </message>
    <message>
        <source>Блокнот</source>
        <translation>Notepad</translation>
    </message>
</context>
</TS>
