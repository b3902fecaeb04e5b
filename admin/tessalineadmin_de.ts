<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="ru">
<context>
    <name>CustomScreenDesignerTab</name>
    <message>
        <source>Внимание</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Дизайнер кастомных экранов</source>
        <translation>Designer eigener Bildschirme</translation>
    </message>
    <message>
        <source>Создать новый</source>
        <translation>Neu erstellen</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Загрузить из файла</source>
        <translation>Aus Datei laden</translation>
    </message>
    <message>
        <source>Экран: %1</source>
        <translation>Bildschirm: %1</translation>
    </message>
    <message>
        <source>Кнопка #%1</source>
        <translation>Taste #%1</translation>
    </message>
    <message>
        <source>Сообщение будет отображено при нажатии на кнопку #%1</source>
        <translation>Die Nachricht, die bei der Wahl der Taste #%1 angezeigt wird</translation>
    </message>
    <message>
        <source>Текст кнопки содержит символ, который нельзя записать в файл экрана. Файл не изменён:
%1</source>
        <translation>Ein Tastentext enthält ein Zeichen, das nicht in eine Bildschirmdatei geschrieben werden kann. Die Datei ist unverändert:
%1</translation>
    </message>
    <message>
        <source>Не удалось записать экран в файл:
%1
Изменение сохранено в дизайнере и будет записано при следующем изменении.</source>
        <translation>Der Bildschirm konnte nicht in die Datei geschrieben werden:
%1
Die Änderung bleibt im Designer und wird mit der nächsten Änderung geschrieben.</translation>
    </message>
    <message>
        <source>Файл экрана %1 прочитан не полностью: ошибка XML в строке %2, столбце %3.
Показано то, что прочитано до ошибки. Перед первым изменением файл будет сохранён рядом с расширением .broken.</source>
        <translation>Die Bildschirmdatei %1 wurde nicht vollständig gelesen: XML-Fehler in Zeile %2, Spalte %3.
Gezeigt wird, was vor dem Fehler gelesen wurde. Vor der ersten Änderung wird die Datei daneben mit der Endung .broken aufbewahrt.</translation>
    </message>
    <message>
        <source>Файл экрана %1 не открыт: в нём больше %2 строк или столбцов.</source>
        <translation>Die Bildschirmdatei %1 wurde nicht geöffnet: sie hat mehr als %2 Zeilen oder Spalten.</translation>
    </message>
    <message>
        <source>Файл экрана %1 не удалось прочитать.</source>
        <translation>Die Bildschirmdatei %1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Все кнопки скрыты</source>
        <translation>Alle Tasten ausgeblendet</translation>
    </message>
    <message>
        <source>Все кнопки на экране скрыты!</source>
        <translation>Alle Tasten auf dem Bildschirm sind ausgeblendet!</translation>
    </message>
    <message>
        <source>Недопустимое имя экрана: %1</source>
        <translation>Ungültiger Bildschirmname: %1</translation>
    </message>
    <message>
        <source>Файл уже существует</source>
        <translation>Datei existiert bereits</translation>
    </message>
    <message>
        <source>Файл экрана с таким названием уже существует, заменить его?</source>
        <translation>Eine Bildschirmdatei mit diesem Namen existiert bereits. Ersetzen?</translation>
    </message>
    <message>
        <source>Выберите файл с данными экрана</source>
        <translation>Datei mit den Bildschirmdaten wählen</translation>
    </message>
    <message>
        <source>XML Files (*.xml)</source>
        <translation>XML-Dateien (*.xml)</translation>
    </message>
    <message>
        <source>Ошибка выбора файла</source>
        <translation>Fehler bei der Dateiauswahl</translation>
    </message>
    <message>
        <source>Файл должен находиться в папке:
</source>
        <translation>Die Datei muss in diesem Ordner liegen:
</translation>
    </message>
</context>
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
    <name>LanguadgeTab</name>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Türk</source>
        <translation>Türk</translation>
    </message>
    <message>
        <source>Қазақша</source>
        <translation>Қазақша</translation>
    </message>
    <message>
        <source>Deutch</source>
        <translation>Deutch</translation>
    </message>
    <message>
        <source>Le français</source>
        <translation>Le français</translation>
    </message>
</context>
<context>
    <name>MainTab</name>
    <message>
        <source>Респондент</source>
        <translation>Proband</translation>
    </message>
    <message>
        <source>Логин:</source>
        <translation>Anmeldename:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Интерфейсы</source>
        <translation>Oberflächen</translation>
    </message>
    <message>
        <source>Сбросить настройки</source>
        <translation>Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Адрес веб-сервера:</source>
        <translation>Adresse des Webservers:</translation>
    </message>
    <message>
        <source>Посмотреть инструкцию пользователя</source>
        <translation>Benutzerhandbuch ansehen</translation>
    </message>
    <message>
        <source>Выключить звуки</source>
        <translation>Töne ausschalten</translation>
    </message>
    <message>
        <source>Сохранить
интерфейс как...</source>
        <translation>Oberfläche
speichern unter...</translation>
    </message>
    <message>
        <source>Загрузить интерфейс
из файла</source>
        <translation>Oberfläche
aus Datei laden</translation>
    </message>
    <message>
        <source>Сохранить интерфейс
в файл</source>
        <translation>Oberfläche
in Datei speichern</translation>
    </message>
    <message>
        <source>Tessaline, версия %1
© %2, Tessaline</source>
        <translation>Tessaline, Version %1
© %2, Tessaline</translation>
    </message>
    <message>
        <source>Сброс настроек</source>
        <translation>Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Вы действительно хотите сбросить настройки?
Текущая конфигурация будет полностью утеряна.</source>
        <translation>Wollen Sie die Einstellungen wirklich zurücksetzen?
Die aktuelle Konfiguration geht vollständig verloren.</translation>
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
    <name>SettingsWindow</name>
    <message>
        <source>Настройки Tessaline</source>
        <translation>Tessaline-Einstellungen</translation>
    </message>
    <message>
        <source>Основные</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>EEG</source>
        <translation>EEG</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Клавиатура</source>
        <translation>Tastatur</translation>
    </message>
    <message>
        <source>Окна</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Кнопки</source>
        <translation>Schaltflächen</translation>
    </message>
    <message>
        <source>Диалог</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Картинка вспышки</source>
        <translation>Blitzbild</translation>
    </message>
    <message>
        <source>Отладка</source>
        <translation>Fehlersuche</translation>
    </message>
    <message>
        <source>Классификатор</source>
        <translation>Klassifikator</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Дизайнер экранов</source>
        <translation>Bildschirm-Designer</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>ЭЭГ инфо</source>
        <translation>EEG-Info</translation>
    </message>
    <message>
        <source>Калибровка</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>Показать
образец</source>
        <translation>Muster
zeigen</translation>
    </message>
    <message>
        <source>Показать
сигналы</source>
        <translation>Signale
zeigen</translation>
    </message>
    <message>
        <source>ЧАТ</source>
        <translation>CHAT</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>В конфигурацию были внесены изменения, для корректной работы необходимо сохранить изменения до выполнения текущего действия.
Сохранить конфигурацию или отменить действие?</source>
        <translation>Die Konfiguration wurde geändert; für einen korrekten Ablauf müssen die Änderungen vor der aktuellen Aktion gespeichert werden.
Konfiguration speichern oder Aktion abbrechen?</translation>
    </message>
    <message>
        <source>В игре Мемори получается нечетное число ячеек. Количество колонок будет уменьшено на 1</source>
        <translation>Das Memory-Spiel hätte eine ungerade Anzahl von Feldern. Die Anzahl der Spalten wird um 1 verringert</translation>
    </message>
    <message>
        <source>В игре Мемори получается нечетное число ячеек. Количество строк будет уменьшено на 1</source>
        <translation>Das Memory-Spiel hätte eine ungerade Anzahl von Feldern. Die Anzahl der Zeilen wird um 1 verringert</translation>
    </message>
    <message>
        <source>Ошибка сохранения файла</source>
        <translation>Fehler beim Speichern der Datei</translation>
    </message>
    <message>
        <source>Данные сохранены</source>
        <translation>Daten gespeichert</translation>
    </message>
    <message>
        <source>В конфигурацию были внесены изменения, сохранить конфигурацию?</source>
        <translation>Die Konfiguration wurde geändert. Konfiguration speichern?</translation>
    </message>
    <message>
        <source>Сохранение...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>Введите имя новой схемы:</source>
        <translation>Namen des neuen Schemas eingeben:</translation>
    </message>
    <message>
        <source>Ошибка чтения файла</source>
        <translation>Fehler beim Lesen der Datei</translation>
    </message>
    <message>
        <source>Не могу удалить последнюю схему!</source>
        <translation>Das letzte Schema kann nicht gelöscht werden!</translation>
    </message>
    <message>
        <source>Действительно удалить выбранную схему?</source>
        <translation>Das ausgewählte Schema wirklich löschen?</translation>
    </message>
    <message>
        <source>Выберите картинку</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>Графический файл должен находиться в одной папке с исполняемым.</source>
        <translation>Die Bilddatei muss im selben Ordner wie das Programm liegen.</translation>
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
    <name>ButtonParamsTab</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Цвет надписи в нормальном сост.:</source>
        <translation>Beschriftungsfarbe, Normalzustand:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Цвет надписи при стимуляции</source>
        <translation>Beschriftungsfarbe bei Stimulation</translation>
    </message>
    <message>
        <source>Цвет надписи в неактивном сост.:</source>
        <translation>Beschriftungsfarbe, inaktiver Zustand:</translation>
    </message>
    <message>
        <source>Цвет кнопки в нормальном сост.:</source>
        <translation>Tastenfarbe, Normalzustand:</translation>
    </message>
    <message>
        <source>Цвет кнопки в подсвеченном сост.:</source>
        <translation>Tastenfarbe, hervorgehobener Zustand:</translation>
    </message>
    <message>
        <source>Текст в кнопке</source>
        <translation>Tastentext</translation>
    </message>
    <message>
        <source>Текст в кнопке быстрого набора:</source>
        <translation>Text der Schnelleingabetasten:</translation>
    </message>
    <message>
        <source>Толщина рамки при демо:</source>
        <translation>Rahmenbreite bei Vorführung:</translation>
    </message>
    <message>
        <source>Толщина рамки у кнопки:</source>
        <translation>Rahmenbreite der Taste:</translation>
    </message>
    <message>
        <source>Цвет кнопки в неактивном сост.:</source>
        <translation>Tastenfarbe, inaktiver Zustand:</translation>
    </message>
    <message>
        <source>Цвет рамки у кнопки при демонстрации:</source>
        <translation>Rahmenfarbe der Taste bei Vorführung:</translation>
    </message>
    <message>
        <source>Цвет рамки у кнопки в неактивном состоянии:</source>
        <translation>Rahmenfarbe der Taste, inaktiver Zustand:</translation>
    </message>
    <message>
        <source>Цвет рамки у кнопки в подсвеченном сост.:</source>
        <translation>Rahmenfarbe der Taste, hervorgehobener Zustand:</translation>
    </message>
    <message>
        <source>Цвет рамки у кнопки в нормальном сост.:</source>
        <translation>Rahmenfarbe der Taste, Normalzustand:</translation>
    </message>
</context>
<context>
    <name>ClassificatorTab</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Настройка протокола UDP</source>
        <translation>UDP-Protokolleinstellungen</translation>
    </message>
    <message>
        <source>IP адрес клиента</source>
        <translation>Client-IP-Adresse</translation>
    </message>
    <message>
        <source>IP адрес классификатора</source>
        <translation>Klassifikator-IP-Adresse</translation>
    </message>
    <message>
        <source>Порт классификатора</source>
        <translation>Klassifikator-Port</translation>
    </message>
    <message>
        <source>Порт клиента</source>
        <translation>Client-Port</translation>
    </message>
    <message>
        <source>Использовать протокол HTTP вместо UDP</source>
        <translation>HTTP statt UDP verwenden</translation>
    </message>
    <message>
        <source>Параметры классификатора (проткол HTTP)</source>
        <translation>Klassifikatorparameter (HTTP-Protokoll)</translation>
    </message>
    <message>
        <source>Доступные классификаторы:</source>
        <translation>Verfügbare Klassifikatoren:</translation>
    </message>
</context>
<context>
    <name>DebugTab</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Эмулятор ЭЭГ</source>
        <translation>EEG-Emulator</translation>
    </message>
    <message>
        <source>Эмулятор WebService</source>
        <translation>WebService-Emulator</translation>
    </message>
    <message>
        <source>Эмулятор классификатора</source>
        <translation>Klassifikator-Emulator</translation>
    </message>
    <message>
        <source>Игнорировать отвал электродов</source>
        <translation>Elektrodenverlust ignorieren</translation>
    </message>
</context>
<context>
    <name>DialogParamsTab</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Обратный отсчет (сек)</source>
        <translation>Countdown (s)</translation>
    </message>
    <message>
        <source>Цвет текста в диалоге с отсчетом</source>
        <translation>Textfarbe des Countdown-Dialogs</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>EegTab</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Устройство:</source>
        <translation>Gerät:</translation>
    </message>
    <message>
        <source>Orv</source>
        <translation>Orv</translation>
    </message>
    <message>
        <source>Vesk8</source>
        <translation>Vesk8</translation>
    </message>
    <message>
        <source>Aster52</source>
        <translation>Aster52</translation>
    </message>
    <message>
        <source>Номер порта ЭЭГ:</source>
        <translation>EEG-Portnummer:</translation>
    </message>
    <message>
        <source>Enabled electrodes:</source>
        <translation>Aktive Elektroden:</translation>
    </message>
    <message>
        <source>P3</source>
        <translation>P3</translation>
    </message>
    <message>
        <source>Po7</source>
        <translation>Po7</translation>
    </message>
    <message>
        <source>O1</source>
        <translation>O1</translation>
    </message>
    <message>
        <source>Pz</source>
        <translation>Pz</translation>
    </message>
    <message>
        <source>Oz</source>
        <translation>Oz</translation>
    </message>
    <message>
        <source>O2</source>
        <translation>O2</translation>
    </message>
    <message>
        <source>Po8</source>
        <translation>Po8</translation>
    </message>
    <message>
        <source>P4</source>
        <translation>P4</translation>
    </message>
    <message>
        <source>Подключить ЭЭГ</source>
        <translation>EEG verbinden</translation>
    </message>
    <message>
        <source>Отключить ЭЭГ</source>
        <translation>EEG trennen</translation>
    </message>
    <message>
        <source>Номер порта ЭЭГ</source>
        <translation>EEG-Portnummer</translation>
    </message>
    <message>
        <source>IP адрес ЭЭГ</source>
        <translation>EEG-IP-Adresse</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Не могу подключиться к ЭЭГ устройству!</source>
        <translation>Keine Verbindung zum EEG-Gerät möglich!</translation>
    </message>
</context>
<context>
    <name>FlashPicTab</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Использовать картинку во время стимуляции</source>
        <translation>Bild während der Stimulation verwenden</translation>
    </message>
    <message>
        <source>Картинка стимуляции</source>
        <translation>Stimulationsbild</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Отступ картинки</source>
        <translation>Bildabstand</translation>
    </message>
    <message>
        <source>Проз-ть наложения на картинку (%):</source>
        <translation>Deckkraft der Überlagerung (%):</translation>
    </message>
    <message>
        <source>Цвет наложения на картинку</source>
        <translation>Überlagerungsfarbe des Bildes</translation>
    </message>
</context>
<context>
    <name>GameConfigurationTab</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Запускать игру</source>
        <translation>Spiel starten</translation>
    </message>
    <message>
        <source>Перед калибровкой</source>
        <translation>Vor der Kalibrierung</translation>
    </message>
    <message>
        <source>Никогда</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Настройки для уровня</source>
        <translation>Einstellungen für Stufe</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Отображение стимула (мс)</source>
        <translation>Stimulusanzeige (ms)</translation>
    </message>
    <message>
        <source>Задержка после отображения (мс)</source>
        <translation>Pause nach der Anzeige (ms)</translation>
    </message>
    <message>
        <source>Калибровка:</source>
        <translation>Kalibrierung:</translation>
    </message>
    <message>
        <source>Количество букв</source>
        <translation>Anzahl der Buchstaben</translation>
    </message>
    <message>
        <source>Количество циклов</source>
        <translation>Anzahl der Zyklen</translation>
    </message>
    <message>
        <source>Качество калибровки для перехода на новый уровень</source>
        <translation>Kalibrierungsqualität für die nächste Stufe</translation>
    </message>
    <message>
        <source>Для целевого стимула</source>
        <translation>Für den Zielstimulus</translation>
    </message>
    <message>
        <source>Для не целевого стимула</source>
        <translation>Für den Nicht-Zielstimulus</translation>
    </message>
    <message>
        <source>Мемори</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>Сразу после калибровки запускать игру “Мемори”</source>
        <translation>Das Spiel „Memory“ gleich nach der Kalibrierung starten</translation>
    </message>
    <message>
        <source>Использовать рубашку в карточках</source>
        <translation>Kartenrücken verwenden</translation>
    </message>
    <message>
        <source>Пауза после открытия второй карточки (сек)</source>
        <translation>Pause nach dem Aufdecken der zweiten Karte (s)</translation>
    </message>
    <message>
        <source>Таймаут стартового экрана (сек)</source>
        <translation>Zeitlimit des Startbildschirms (s)</translation>
    </message>
    <message>
        <source>Время отображения рекордов (сек)</source>
        <translation>Anzeigedauer der Rekorde (s)</translation>
    </message>
    <message>
        <source>Типы картинок</source>
        <translation>Bildarten</translation>
    </message>
    <message>
        <source>Фрукты</source>
        <translation>Obst</translation>
    </message>
    <message>
        <source>Животные</source>
        <translation>Tiere</translation>
    </message>
    <message>
        <source>Цвет картинок</source>
        <translation>Bildfarbe</translation>
    </message>
    <message>
        <source>Цветные</source>
        <translation>Farbig</translation>
    </message>
    <message>
        <source>Черно-белые</source>
        <translation>Schwarz-weiß</translation>
    </message>
    <message>
        <source>Количество строк в игре</source>
        <translation>Zeilen im Spiel</translation>
    </message>
    <message>
        <source>Количество столбцов в игре</source>
        <translation>Spalten im Spiel</translation>
    </message>
</context>
<context>
    <name>KeyboardTab</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Клавиатура в калибровке</source>
        <translation>Tastatur in der Kalibrierung</translation>
    </message>
    <message>
        <source>Аналогичная клавиатуре чата</source>
        <translation>Wie die Chat-Tastatur</translation>
    </message>
    <message>
        <source>Калибровка с картинками</source>
        <translation>Kalibrierung mit Bildern</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Стандартная</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>3 клавиатуры</source>
        <translation>3 Tastaturen</translation>
    </message>
    <message>
        <source>SSVEP 1</source>
        <translation>SSVEP 1</translation>
    </message>
    <message>
        <source>SSVEP 2</source>
        <translation>SSVEP 2</translation>
    </message>
    <message>
        <source>Секторальная</source>
        <translation>Sektoren</translation>
    </message>
    <message>
        <source>Повторения</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <source>Количество букв</source>
        <translation>Anzahl der Buchstaben</translation>
    </message>
    <message>
        <source>Количество циклов</source>
        <translation>Anzahl der Zyklen</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Отображение стумла (мс)</source>
        <translation>Stimulusanzeige (ms)</translation>
    </message>
    <message>
        <source>Задержка после отображения (мс)</source>
        <translation>Pause nach der Anzeige (ms)</translation>
    </message>
    <message>
        <source>Отдых в процессе калибровки (сек)</source>
        <translation>Pause während der Kalibrierung (s)</translation>
    </message>
    <message>
        <source>Использовать алгоритм шахматной парадигмы для подсветок</source>
        <translation>Schachbrett-Paradigma für die Hervorhebungen verwenden</translation>
    </message>
    <message>
        <source>Количество подсвечиваемых стимулов (шт)</source>
        <translation>Anzahl gleichzeitig hervorgehobener Stimuli</translation>
    </message>
</context>
<context>
    <name>WinParamsTab</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Общий цвет фона экрана</source>
        <translation>Hintergrundfarbe des Bildschirms</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Цвет в окнах с текстом</source>
        <translation>Farbe der Textfenster</translation>
    </message>
    <message>
        <source>Цвет текста в окне ввода текста</source>
        <translation>Textfarbe im Eingabefenster</translation>
    </message>
    <message>
        <source>Цвет рамки окна с текстом</source>
        <translation>Rahmenfarbe der Textfenster</translation>
    </message>
    <message>
        <source>Цвет текста при удалении</source>
        <translation>Farbe des zu löschenden Textes</translation>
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
<context>
    <name>CreateOrChangeCustomScreenDialog</name>
    <message>
        <source>Настройка экрана</source>
        <translation>Bildschirmeinstellungen</translation>
    </message>
    <message>
        <source>Имя файла:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Размер матрицы</source>
        <translation>Rastergröße</translation>
    </message>
    <message>
        <source>Строк:</source>
        <translation>Zeilen:</translation>
    </message>
    <message>
        <source>Столбцов:</source>
        <translation>Spalten:</translation>
    </message>
    <message>
        <source>Размер кнопок</source>
        <translation>Schaltflächengröße</translation>
    </message>
    <message>
        <source>Ширина:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Отступ от краев экрана</source>
        <translation>Abstand zum Bildschirmrand</translation>
    </message>
    <message>
        <source>По оси X:</source>
        <translation>Entlang X:</translation>
    </message>
    <message>
        <source>По оси Y:</source>
        <translation>Entlang Y:</translation>
    </message>
    <message>
        <source>Одиночные подсветки</source>
        <translation>Einzelne Hervorhebungen</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Ошибка ввода...</source>
        <translation>Eingabefehler...</translation>
    </message>
    <message>
        <source>Размер кнопок был изменен автоматически!</source>
        <translation>Die Schaltflächengröße wurde automatisch geändert!</translation>
    </message>
    <message>
        <source>Не введено имя</source>
        <translation>Kein Name eingegeben</translation>
    </message>
    <message>
        <source>Для создания экрана необходимо ввести его имя!</source>
        <translation>Geben Sie einen Namen ein, um den Bildschirm zu erstellen!</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Кнопки не помещаются на экране: уменьшите число строк или столбцов или отступы.</source>
        <translation>Die Schaltflächen passen nicht auf den Bildschirm: verringern Sie die Zahl der Zeilen oder Spalten oder die Abstände.</translation>
    </message>
</context>
<context>
    <name>EditCustomButtonDialog</name>
    <message>
        <source>Редактирование кнопки</source>
        <translation>Schaltfläche bearbeiten</translation>
    </message>
    <message>
        <source>Заголовок:</source>
        <translation>Beschriftung:</translation>
    </message>
    <message>
        <source>Текст для отображения в кнопке</source>
        <translation>In der Schaltfläche angezeigter Text</translation>
    </message>
    <message>
        <source>Сообщение:</source>
        <translation>Nachricht:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Сообщение, которое будет отображаться на экране (если в поле "&lt;span style=" font-weight:600; font-style:italic;"&gt;Переход на экран&lt;/span&gt;" выбран пункт "&lt;span style=" font-weight:600;"&gt;no screen&lt;/span&gt;")&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Die auf dem Bildschirm angezeigte Nachricht (wenn unter "&lt;span style=" font-weight:600; font-style:italic;"&gt;Zum Bildschirm&lt;/span&gt;" "&lt;span style=" font-weight:600;"&gt;no screen&lt;/span&gt;" gewählt ist)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Отправить
контакту:</source>
        <translation>An Kontakt
senden:</translation>
    </message>
    <message>
        <source>Отправлять сообщение контакту</source>
        <translation>Die Nachricht an einen Kontakt senden</translation>
    </message>
    <message>
        <source>Обновить список</source>
        <translation>Liste aktualisieren</translation>
    </message>
    <message>
        <source>Картинка:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Картинка при
подсветке:</source>
        <translation>Bild beim
Hervorheben:</translation>
    </message>
    <message>
        <source>Переход
на экран:</source>
        <translation>Zum
Bildschirm:</translation>
    </message>
    <message>
        <source>При выборе кнопки переходить на другой экран или выводить сообщение</source>
        <translation>Bei Auswahl der Schaltfläche zu einem anderen Bildschirm wechseln oder die Nachricht zeigen</translation>
    </message>
    <message>
        <source>Скрывать кнопку при работе в Тессалине</source>
        <translation>Die Schaltfläche bei der Arbeit in Tessaline ausblenden</translation>
    </message>
    <message>
        <source>Скрыта</source>
        <translation>Ausgeblendet</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Кнопка была изменена</source>
        <translation>Die Schaltfläche wurde geändert</translation>
    </message>
    <message>
        <source>В кнопку были внесены изменения, сохранить их?</source>
        <translation>Die Schaltfläche wurde geändert. Änderungen speichern?</translation>
    </message>
    <message>
        <source>Выберите картинку</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Не удалось скопировать картинку в папку картинок экранов!</source>
        <translation>Das Bild konnte nicht in den Bildordner der Bildschirme kopiert werden!</translation>
    </message>
    <message>
        <source>Включена эмуляция веб-сервера, обновление списка невозможно!</source>
        <translation>Die Webserver-Emulation ist aktiv; die Liste kann nicht aktualisiert werden!</translation>
    </message>
    <message>
        <source>Не могу подключиться к веб-серверу!</source>
        <translation>Keine Verbindung zum Webserver!</translation>
    </message>
    <message>
        <source>Неверный логин/пароль для связи с сервером!</source>
        <translation>Falscher Benutzername oder falsches Passwort für den Server!</translation>
    </message>
    <message>
        <source>Не могу получить список контактов!</source>
        <translation>Die Kontaktliste kann nicht abgerufen werden!</translation>
    </message>
</context>
</TS>
