<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>MainWindow</name>
    <message>
        <source>ЭЭГ недоступно!</source>
        <translation>ЭЭГ недоступно!</translation>
    </message>
    <message>
        <source>Отсутствует соединение с веб-сервисом!</source>
        <translation>Отсутствует соединение с веб-сервисом!</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;green&quot;&gt;Соединение с веб-сервисом восстановлено!&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;green&quot;&gt;Соединение с веб-сервисом восстановлено!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Не пройдена калибровка!</source>
        <translation>Не пройдена калибровка!</translation>
    </message>
    <message>
        <source>Тессалин</source>
        <translation>Тессалин</translation>
    </message>
    <message>
        <source>РЕКОРДЫ ПО ХОДАМ</source>
        <translation>РЕКОРДЫ ПО ХОДАМ</translation>
    </message>
    <message>
        <source>РЕКОРДЫ ПО ВРЕМЕНИ</source>
        <translation>РЕКОРДЫ ПО ВРЕМЕНИ</translation>
    </message>
    <message>
        <source>Следующие контакты отошли: </source>
        <translation>Следующие контакты отошли: </translation>
    </message>
    <message>
        <source>Написать</source>
        <translation>Написать</translation>
    </message>
    <message>
        <source>Окно
контактов</source>
        <translation>Окно
контактов</translation>
    </message>
    <message>
        <source>Главный
экран</source>
        <translation>Главный
экран</translation>
    </message>
    <message>
        <source>Новостные
ленты</source>
        <translation>Новостные
ленты</translation>
    </message>
    <message>
        <source>На
главный
экран</source>
        <translation>На
главный
экран</translation>
    </message>
    <message>
        <source>К списку
чатов</source>
        <translation>К списку
чатов</translation>
    </message>
    <message>
        <source>Выбрать
заметку</source>
        <translation>Выбрать
заметку</translation>
    </message>
    <message>
        <source>Сохранить
заметку</source>
        <translation>Сохранить
заметку</translation>
    </message>
    <message>
        <source>Сохранить
все
заметки</source>
        <translation>Сохранить
все
заметки</translation>
    </message>
    <message>
        <source>Новая
заметка</source>
        <translation>Новая
заметка</translation>
    </message>
    <message>
        <source>СТАРТ</source>
        <translation>СТАРТ</translation>
    </message>
    <message>
        <source>Идет подключение к ЭЭГ</source>
        <translation>Идет подключение к ЭЭГ</translation>
    </message>
    <message>
        <source>Отсутствует связь с сервером</source>
        <translation>Отсутствует связь с сервером</translation>
    </message>
    <message>
        <source>Неверный логин/пароль для связи с сервером</source>
        <translation>Неверный логин/пароль для связи с сервером</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Я</source>
        <translation>Я</translation>
    </message>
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
    <message>
        <source>ВЫ МОЛОДЕЦ</source>
        <translation>ВЫ МОЛОДЕЦ</translation>
    </message>
    <message>
        <source>ВЫ УМНИЦА</source>
        <translation>ВЫ УМНИЦА</translation>
    </message>
    <message>
        <source>ТАК ДЕРЖАТЬ</source>
        <translation>ТАК ДЕРЖАТЬ</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>ЗАКРЫТЬ</source>
        <translation>ЗАКРЫТЬ</translation>
    </message>
    <message>
        <source>Тревога!!!</source>
        <translation>Тревога!!!</translation>
    </message>
</context>
</TS>
