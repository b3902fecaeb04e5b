<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>MainWindow</name>
    <message>
        <source>ЭЭГ недоступно!</source>
        <translation>EEG unavailable!</translation>
    </message>
    <message>
        <source>Отсутствует соединение с веб-сервисом!</source>
        <translation>No connection to the web service!</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;green&quot;&gt;Соединение с веб-сервисом восстановлено!&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;green&quot;&gt;Connection to the web service restored!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Не пройдена калибровка!</source>
        <translation>Calibration not passed!</translation>
    </message>
    <message>
        <source>Тессалин</source>
        <translation>Tessaline</translation>
    </message>
    <message>
        <source>РЕКОРДЫ ПО ХОДАМ</source>
        <translation>RECORDS BY MOVES</translation>
    </message>
    <message>
        <source>РЕКОРДЫ ПО ВРЕМЕНИ</source>
        <translation>RECORDS BY TIME</translation>
    </message>
    <message>
        <source>Следующие контакты отошли: </source>
        <translation>The following contacts came off: </translation>
    </message>
    <message>
        <source>Написать</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Окно
контактов</source>
        <translation>Contacts
screen</translation>
    </message>
    <message>
        <source>Главный
экран</source>
        <translation>Main
screen</translation>
    </message>
    <message>
        <source>Новостные
ленты</source>
        <translation>News
feeds</translation>
    </message>
    <message>
        <source>На
главный
экран</source>
        <translation>To
main
screen</translation>
    </message>
    <message>
        <source>К списку
чатов</source>
        <translation>To chat
list</translation>
    </message>
    <message>
        <source>Выбрать
заметку</source>
        <translation>Choose
note</translation>
    </message>
    <message>
        <source>Сохранить
заметку</source>
        <translation>Save
note</translation>
    </message>
    <message>
        <source>Сохранить
все
заметки</source>
        <translation>Save
all
notes</translation>
    </message>
    <message>
        <source>Новая
заметка</source>
        <translation>New
note</translation>
    </message>
    <message>
        <source>СТАРТ</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Идет подключение к ЭЭГ</source>
        <translation>Connecting to the EEG</translation>
    </message>
    <message>
        <source>Отсутствует связь с сервером</source>
        <translation>No connection to the server</translation>
    </message>
    <message>
        <source>Неверный логин/пароль для связи с сервером</source>
        <translation>Wrong login or password for the server</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Я</source>
        <translation>Me</translation>
    </message>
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
    <message>
        <source>ВЫ МОЛОДЕЦ</source>
        <translation>WELL DONE</translation>
    </message>
    <message>
        <source>ВЫ УМНИЦА</source>
        <translation>CLEVER YOU</translation>
    </message>
    <message>
        <source>ТАК ДЕРЖАТЬ</source>
        <translation>KEEP IT UP</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <source>ЗАКРЫТЬ</source>
        <translation>CLOSE</translation>
    </message>
    <message>
        <source>Тревога!!!</source>
        <translation>Alarm!!!</translation>
    </message>
</context>
</TS>
