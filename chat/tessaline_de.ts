<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="ru">
<context>
    <name>MainWindow</name>
    <message>
        <source>ЭЭГ недоступно!</source>
        <translation>EEG nicht verfügbar!</translation>
    </message>
    <message>
        <source>Отсутствует соединение с веб-сервисом!</source>
        <translation>Keine Verbindung zum Webdienst!</translation>
    </message>
    <message>
        <source>&lt;font color=&quot;green&quot;&gt;Соединение с веб-сервисом восстановлено!&lt;/font&gt;</source>
        <translation>&lt;font color=&quot;green&quot;&gt;Verbindung zum Webdienst wiederhergestellt!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Не пройдена калибровка!</source>
        <translation>Kalibrierung nicht bestanden!</translation>
    </message>
    <message>
        <source>Тессалин</source>
        <translation>Tessaline</translation>
    </message>
    <message>
        <source>РЕКОРДЫ ПО ХОДАМ</source>
        <translation>REKORDE NACH ZÜGEN</translation>
    </message>
    <message>
        <source>РЕКОРДЫ ПО ВРЕМЕНИ</source>
        <translation>REKORDE NACH ZEIT</translation>
    </message>
    <message>
        <source>Следующие контакты отошли: </source>
        <translation>Folgende Kontakte haben sich gelöst: </translation>
    </message>
    <message>
        <source>Написать</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Окно
контактов</source>
        <translation>Kontakte-
liste</translation>
    </message>
    <message>
        <source>Главный
экран</source>
        <translation>Haupt-
bildschirm</translation>
    </message>
    <message>
        <source>Новостные
ленты</source>
        <translation>Nachrichten-
kanäle</translation>
    </message>
    <message>
        <source>На
главный
экран</source>
        <translation>Zum
Haupt-
bildschirm</translation>
    </message>
    <message>
        <source>К списку
чатов</source>
        <translation>Zur
Chatliste</translation>
    </message>
    <message>
        <source>Выбрать
заметку</source>
        <translation>Notiz
wählen</translation>
    </message>
    <message>
        <source>Сохранить
заметку</source>
        <translation>Notiz
speichern</translation>
    </message>
    <message>
        <source>Сохранить
все
заметки</source>
        <translation>Alle
Notizen
speichern</translation>
    </message>
    <message>
        <source>Новая
заметка</source>
        <translation>Neue
Notiz</translation>
    </message>
    <message>
        <source>СТАРТ</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Идет подключение к ЭЭГ</source>
        <translation>Verbindung zum EEG wird hergestellt</translation>
    </message>
    <message>
        <source>Отсутствует связь с сервером</source>
        <translation>Keine Verbindung zum Server</translation>
    </message>
    <message>
        <source>Неверный логин/пароль для связи с сервером</source>
        <translation>Falscher Benutzername oder falsches Passwort für den Server</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Я</source>
        <translation>Ich</translation>
    </message>
    <message>
        <source>ПРИВЕТ!</source>
        <translation>HALLO!</translation>
    </message>
    <message>
        <source>КАК ДЕЛА?</source>
        <translation>WIE GEHT&apos;S?</translation>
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
    <message>
        <source>ВЫ МОЛОДЕЦ</source>
        <translation>GUT GEMACHT</translation>
    </message>
    <message>
        <source>ВЫ УМНИЦА</source>
        <translation>SEHR SCHLAU</translation>
    </message>
    <message>
        <source>ТАК ДЕРЖАТЬ</source>
        <translation>WEITER SO</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>ЗАКРЫТЬ</source>
        <translation>SCHLIESSEN</translation>
    </message>
    <message>
        <source>Тревога!!!</source>
        <translation>Alarm!!!</translation>
    </message>
</context>
</TS>
