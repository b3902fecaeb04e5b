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
    <message>
        <source>Количество непрочитанных сообщений: %1</source>
        <translation>Unread messages: %1</translation>
    </message>
    <message>
        <source>Сообщение не отправлено и сохранено для повторной отправки</source>
        <translation>The message was not sent and has been saved to be sent again</translation>
    </message>
    <message>
        <source>Запрос не отправлен на сервер!</source>
        <translation>The request was not sent to the server!</translation>
    </message>
    <message>
        <source>Тревога!!!</source>
        <translation>Alarm!!!</translation>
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
        <source>У меня болит голова!</source>
        <translation>I have a headache!</translation>
    </message>
    <message>
        <source>У меня болит горло!</source>
        <translation>I have a sore throat!</translation>
    </message>
    <message>
        <source>У меня болит грудь!</source>
        <translation>My chest hurts!</translation>
    </message>
    <message>
        <source>У меня болит живот!</source>
        <translation>I have a stomach ache!</translation>
    </message>
    <message>
        <source>У меня болит левое плечо!</source>
        <translation>My left shoulder hurts!</translation>
    </message>
    <message>
        <source>У меня болит левая рука!</source>
        <translation>My left arm hurts!</translation>
    </message>
    <message>
        <source>У меня болит левая кисть!</source>
        <translation>My left hand hurts!</translation>
    </message>
    <message>
        <source>У меня болит левая нога!</source>
        <translation>My left leg hurts!</translation>
    </message>
    <message>
        <source>У меня болит левая голень!</source>
        <translation>My left shin hurts!</translation>
    </message>
    <message>
        <source>У меня болит левая ступня!</source>
        <translation>My left foot hurts!</translation>
    </message>
    <message>
        <source>У меня болит правое плечо!</source>
        <translation>My right shoulder hurts!</translation>
    </message>
    <message>
        <source>У меня болит правая рука!</source>
        <translation>My right arm hurts!</translation>
    </message>
    <message>
        <source>У меня болит правая кисть!</source>
        <translation>My right hand hurts!</translation>
    </message>
    <message>
        <source>У меня болит правая нога!</source>
        <translation>My right leg hurts!</translation>
    </message>
    <message>
        <source>У меня болит правая голень!</source>
        <translation>My right shin hurts!</translation>
    </message>
    <message>
        <source>У меня болит правая ступня!</source>
        <translation>My right foot hurts!</translation>
    </message>
    <message>
        <source>&lt;b&gt;(%1) Я:&lt;/b&gt; Тест. Работает в режиме эмуляции сервиса! {smile1} {smile2} {smile3}</source>
        <translation>&lt;b&gt;(%1) Me:&lt;/b&gt; Test. Running in service emulation mode! {smile1} {smile2} {smile3}</translation>
    </message>
    <message>
        <source>Истории сообщений с блокнотом не существует.</source>
        <translation>There is no message history for the notepad.</translation>
    </message>
    <message>
        <source>Нельзя отправлять сообщения из блокнота</source>
        <translation>Messages cannot be sent from the notepad</translation>
    </message>
    <message>
        <source>Я: %1</source>
        <translation>Me: %1</translation>
    </message>
    <message>
        <source>Я: </source>
        <translation>Me: </translation>
    </message>
    <message>
        <source>Введите сообщение для сохранения</source>
        <translation>Enter a message to save</translation>
    </message>
    <message>
        <source>Сообщение уже есть в заметках!</source>
        <translation>The message is already in the notes!</translation>
    </message>
    <message>
        <source>Сообщение добавлено в заметки!</source>
        <translation>The message was added to the notes!</translation>
    </message>
    <message>
        <source>Не удалось сохранить заметки!</source>
        <translation>The notes could not be saved!</translation>
    </message>
    <message>
        <source>Список заметок пуст!</source>
        <translation>The list of notes is empty!</translation>
    </message>
    <message>
        <source>Заметка сохранена в файл: %1</source>
        <translation>The note was saved to the file: %1</translation>
    </message>
    <message>
        <source>Не удалось сохранить заметку в файл: %1</source>
        <translation>The note could not be saved to the file: %1</translation>
    </message>
    <message>
        <source>Заметка не выбрана!</source>
        <translation>No note selected!</translation>
    </message>
    <message>
        <source>Все заметки сохранены в файл: %1</source>
        <translation>All notes were saved to the file: %1</translation>
    </message>
    <message>
        <source>Не удалось сохранить заметки в файл: %1</source>
        <translation>The notes could not be saved to the file: %1</translation>
    </message>
    <message>
        <source>Тревога!!!</source>
        <translation>Alarm!!!</translation>
    </message>
    <message>
        <source>Хочу пить</source>
        <translation>I am thirsty</translation>
    </message>
    <message>
        <source>Хочу есть</source>
        <translation>I am hungry</translation>
    </message>
    <message>
        <source>Хочу в туалет</source>
        <translation>I need the toilet</translation>
    </message>
    <message>
        <source>Список контактов пуст</source>
        <translation>The contact list is empty</translation>
    </message>
    <message>
        <source>Список новостных лент пуст</source>
        <translation>The news feed list is empty</translation>
    </message>
    <message>
        <source>Пользовательский экран не найден</source>
        <translation>The custom screen was not found</translation>
    </message>
    <message>
        <source>Выберите другого пользователя</source>
        <translation>Choose another user</translation>
    </message>
    <message>
        <source>Эта новостная лента работает в демо-режиме</source>
        <translation>This news feed runs in demo mode</translation>
    </message>
    <message>
        <source>Новостей со ссылками нет</source>
        <translation>There is no news with a link</translation>
    </message>
    <message>
        <source>Новостная лента</source>
        <translation>News feed</translation>
    </message>
    <message>
        <source>Тест. Работает в режиме эмуляции сервиса!</source>
        <translation>Test. Running in service emulation mode!</translation>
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
</context>
<context>
    <name>QObject</name>
    <message>
        <source>РАЗБЛОКИРОВАТЬ</source>
        <translation>UNLOCK</translation>
    </message>
    <message>
        <source>ПРОДОЛЖИТЬ РАБОТУ</source>
        <translation>CONTINUE WORKING</translation>
    </message>
    <message>
        <source>ПРОДОЛЖИТЬ ОТДЫХ</source>
        <translation>KEEP RESTING</translation>
    </message>
    <message>
        <source>ОТМЕНА</source>
        <translation>CANCEL</translation>
    </message>
    <message>
        <source>Для выхода из режима отдыха нажмите на кнопку &quot;РАЗБЛОКИРОВАТЬ&quot;.</source>
        <translation>To leave the rest mode, choose the button &quot;UNLOCK&quot;.</translation>
    </message>
    <message>
        <source>Для выхода из режима отдыха нажмите на кнопку &quot;ПРОДОЛЖИТЬ РАБОТУ&quot;.
Для продолжения отдыха нажмите на кнопку &quot;ОТМЕНА&quot;</source>
        <translation>To leave the rest mode, choose the button &quot;CONTINUE WORKING&quot;.
To keep resting, choose the button &quot;CANCEL&quot;</translation>
    </message>
</context>
</TS>
