<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QWidget</name>
    <message>
        <source>ПРИВЕТ!</source>
        <translation>ПРИВЕТ!</translation>
    </message>
    <message>
        <source>КАК ДЕЛА?</source>
        <translation>КАК ДЕЛА?</translation>
    </message>
    <message>
        <source>ОТЛИЧНО</source>
        <translation>ОТЛИЧНО</translation>
    </message>
    <message>
        <source>ПОКА</source>
        <translation>ПОКА</translation>
    </message>
    <message>
        <source>СТАРТ ЧЕРЕЗ %i</source>
        <translation>СТАРТ ЧЕРЕЗ %i</translation>
    </message>
    <message>
        <source>Идет подключение к ЭЭГ</source>
        <translation>Идет подключение к ЭЭГ</translation>
    </message>
    <message>
        <source>Загрузка информации с сервера...</source>
        <translation>Загрузка информации с сервера...</translation>
    </message>
    <message>
        <source>Не могу получить список контактов.
Проверьте соединение и перезапустите программу.</source>
        <translation>Не могу получить список контактов.
Проверьте соединение и перезапустите программу.</translation>
    </message>
    <message>
        <source>Не могу получить список чатов.
Проверьте соединение и перезапустите программу.</source>
        <translation>Не могу получить список чатов.
Проверьте соединение и перезапустите программу.</translation>
    </message>
    <message>
        <source>Не могу получить информацию о сообщениях.
Проверьте соединение и перезапустите программу.</source>
        <translation>Не могу получить информацию о сообщениях.
Проверьте соединение и перезапустите программу.</translation>
    </message>
    <message>
        <source>Не могу получить информацию о новостных каналах.
Проверьте соединение и перезапустите программу.</source>
        <translation>Не могу получить информацию о новостных каналах.
Проверьте соединение и перезапустите программу.</translation>
    </message>
    <message>
        <source>Блокнот</source>
        <translation>Блокнот</translation>
    </message>
</context>
</TS>
