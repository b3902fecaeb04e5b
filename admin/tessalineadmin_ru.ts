<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>MainWindow</name>
    <message>
        <source>Tessaline</source>
        <translation>Tessaline</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Не удалось запустить файл %1</source>
        <translation>Не удалось запустить файл %1</translation>
    </message>
</context>
<context>
    <name>PlaceholderWindow</name>
    <message>
        <source>Настройки</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Калибровка</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Просмотр сигнала</source>
        <translation>Просмотр сигнала</translation>
    </message>
    <message>
        <source>Пример</source>
        <translation>Пример</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Окно запуска</source>
        <translation>Окно запуска</translation>
    </message>
</context>
<context>
    <name>PresentationForm</name>
    <message>
        <source>Пример</source>
        <translation>Пример</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Я: СООБЩЕНИЕ 1</source>
        <translation>Я: СООБЩЕНИЕ 1</translation>
    </message>
    <message>
        <source>сообщение 2</source>
        <translation>сообщение 2</translation>
    </message>
    <message>
        <source>Я: СООБЩЕНИЕ 3</source>
        <translation>Я: СООБЩЕНИЕ 3</translation>
    </message>
    <message>
        <source>сообщение 4</source>
        <translation>сообщение 4</translation>
    </message>
</context>
</TS>
