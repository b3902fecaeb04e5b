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
    <message>
        <source>Обнаружена новая версия!
Обновление начнется после нажатия на кнопку ОК.
Загрузка файлов может занять некоторое время.</source>
        <translation>Eine neue Version ist verfügbar!
Das Update beginnt, sobald Sie OK drücken.
Das Herunterladen kann eine Weile dauern.</translation>
    </message>
    <message>
        <source>Не удалось загрузить или проверить обновление.
Работа продолжится с текущей версией.</source>
        <translation>Das Update konnte nicht heruntergeladen oder geprüft werden.
Die Arbeit geht mit der aktuellen Version weiter.</translation>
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
<context>
    <name>StartWindow</name>
    <message>
        <source>Управление Tessaline</source>
        <translation>Tessaline-Steuerung</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>Посмотреть инструкцию пользователя</source>
        <translation>Benutzerhandbuch anzeigen</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Идет подготовка к подключению ЭЭГ...</source>
        <translation>EEG-Verbindung wird vorbereitet...</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Включена эмуляция веб-сервиса и/или классификатора</source>
        <translation>Emulation des Webdienstes und/oder Klassifikators ist eingeschaltet</translation>
    </message>
    <message>
        <source>Идет проверка связи с сервером...</source>
        <translation>Verbindung zum Server wird geprüft...</translation>
    </message>
    <message>
        <source>Ошибка инициализации подключения к веб-сервису</source>
        <translation>Die Verbindung zum Webdienst konnte nicht initialisiert werden</translation>
    </message>
    <message>
        <source>Нет доступа к классификатору</source>
        <translation>Der Klassifikator ist nicht erreichbar</translation>
    </message>
    <message>
        <source>Нет доступа к веб-сервису</source>
        <translation>Der Webdienst ist nicht erreichbar</translation>
    </message>
    <message>
        <source>Вклчючена эмуляция гарнитуры</source>
        <translation>Headset-Emulation ist eingeschaltet</translation>
    </message>
    <message>
        <source>Идет подключение к гарнитуре...</source>
        <translation>Verbindung zum Headset wird hergestellt...</translation>
    </message>
    <message>
        <source>Подключено!</source>
        <translation>Verbunden!</translation>
    </message>
    <message>
        <source>Идет подготовка подключения к гарнитуре...</source>
        <translation>Verbindung zum Headset wird vorbereitet...</translation>
    </message>
    <message>
        <source>
Внимание! Очень низкий заряд аккумулятора!</source>
        <translation>
Achtung! Der Akku ist fast leer!</translation>
    </message>
    <message>
        <source>
Критически низкий заряд аккумулятора!</source>
        <translation>
Der Akku ist kritisch schwach!</translation>
    </message>
    <message>
        <source>
Необходимо поправить следующие электроды: </source>
        <translation>
Folgende Elektroden müssen korrigiert werden: </translation>
    </message>
    <message>
        <source>Потеряна связь с гарнитурой.
Подготовка к повторному подключению...</source>
        <translation>Die Verbindung zum Headset ist verloren.
Erneute Verbindung wird vorbereitet...</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Не удалось открыть инструкцию пользователя</source>
        <translation>Das Benutzerhandbuch konnte nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>TessalineLauncher</name>
    <message>
        <source>Загружено %1 из %2 МБайт</source>
        <translation>%1 von %2 MB heruntergeladen</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Обновление...</source>
        <translation>Aktualisierung...</translation>
    </message>
    <message>
        <source>Идет скачивание обновления...</source>
        <translation>Das Update wird heruntergeladen...</translation>
    </message>
    <message>
        <source>ОТМЕНА</source>
        <translation>ABBRECHEN</translation>
    </message>
</context>
<context>
    <name>CalibrationForm</name>
    <message>
        <source>Калибровка</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Повтор</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>В чат</source>
        <translation>Zum Chat</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>ОТДОХНИТЕ! СТАРТ ЧЕРЕЗ %i</source>
        <translation>RUHEN SIE SICH AUS! START IN %i</translation>
    </message>
    <message>
        <source>СТАРТ ЧЕРЕЗ %i</source>
        <translation>START IN %i</translation>
    </message>
    <message>
        <source>Отсутствует связь с сервером!</source>
        <translation>Keine Verbindung zum Server!</translation>
    </message>
    <message>
        <source>Неверный логин/пароль для связи с сервером!</source>
        <translation>Falscher Benutzername oder falsches Passwort für den Server!</translation>
    </message>
    <message>
        <source>Не получен ответ классификатора!</source>
        <translation>Keine Antwort vom Klassifikator!</translation>
    </message>
    <message>
        <source>Точность калибровки %1/%2</source>
        <translation>Kalibrierungsgenauigkeit %1/%2</translation>
    </message>
    <message>
        <source>Следующие контакты отошли: </source>
        <translation>Folgende Kontakte haben sich gelöst: </translation>
    </message>
    <message>
        <source>ЭЭГ не отвечает!</source>
        <translation>Das EEG antwortet nicht!</translation>
    </message>
    <message>
        <source>Жду результатов калибровки...</source>
        <translation>Warte auf die Kalibrierungsergebnisse...</translation>
    </message>
</context>
</TS>
