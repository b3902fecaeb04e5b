<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>MainWindow</name>
    <message>
        <source>Обнаружена новая версия!
Обновление начнется после нажатия на кнопку ОК.
Загрузка файлов может занять некоторое время.</source>
        <translation>A new version is available!
The update starts when you press OK.
Downloading the files may take a while.</translation>
    </message>
    <message>
        <source>Не удалось загрузить или проверить обновление.
Работа продолжится с текущей версией.</source>
        <translation>The update could not be downloaded or verified.
Work continues with the current version.</translation>
    </message>
    <message>
        <source>Tessaline</source>
        <translation>Tessaline</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Не удалось запустить файл %1</source>
        <translation>Could not start the file %1</translation>
    </message>
</context>
<context>
    <name>PlaceholderWindow</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Калибровка</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Просмотр сигнала</source>
        <translation>Signal viewer</translation>
    </message>
    <message>
        <source>Пример</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Окно запуска</source>
        <translation>Start window</translation>
    </message>
</context>
<context>
    <name>StartWindow</name>
    <message>
        <source>Управление Tessaline</source>
        <translation>Tessaline control</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>Посмотреть инструкцию пользователя</source>
        <translation>View the user guide</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Идет подготовка к подключению ЭЭГ...</source>
        <translation>Preparing to connect the EEG...</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Включена эмуляция веб-сервиса и/или классификатора</source>
        <translation>Web service and/or classifier emulation is on</translation>
    </message>
    <message>
        <source>Идет проверка связи с сервером...</source>
        <translation>Checking the connection to the server...</translation>
    </message>
    <message>
        <source>Ошибка инициализации подключения к веб-сервису</source>
        <translation>The connection to the web service could not be initialised</translation>
    </message>
    <message>
        <source>Нет доступа к классификатору</source>
        <translation>The classifier cannot be reached</translation>
    </message>
    <message>
        <source>Нет доступа к веб-сервису</source>
        <translation>The web service cannot be reached</translation>
    </message>
    <message>
        <source>Вклчючена эмуляция гарнитуры</source>
        <translation>Headset emulation is on</translation>
    </message>
    <message>
        <source>Идет подключение к гарнитуре...</source>
        <translation>Connecting to the headset...</translation>
    </message>
    <message>
        <source>Подключено!</source>
        <translation>Connected!</translation>
    </message>
    <message>
        <source>Идет подготовка подключения к гарнитуре...</source>
        <translation>Preparing to connect to the headset...</translation>
    </message>
    <message>
        <source>
Внимание! Очень низкий заряд аккумулятора!</source>
        <translation>
Warning! The battery is very low!</translation>
    </message>
    <message>
        <source>
Критически низкий заряд аккумулятора!</source>
        <translation>
The battery is critically low!</translation>
    </message>
    <message>
        <source>
Необходимо поправить следующие электроды: </source>
        <translation>
The following electrodes need adjusting: </translation>
    </message>
    <message>
        <source>Потеряна связь с гарнитурой.
Подготовка к повторному подключению...</source>
        <translation>The connection to the headset was lost.
Preparing to reconnect...</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Не удалось открыть инструкцию пользователя</source>
        <translation>The user guide could not be opened</translation>
    </message>
</context>
<context>
    <name>TessalineLauncher</name>
    <message>
        <source>Загружено %1 из %2 МБайт</source>
        <translation>Downloaded %1 of %2 MB</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Обновление...</source>
        <translation>Updating...</translation>
    </message>
    <message>
        <source>Идет скачивание обновления...</source>
        <translation>Downloading the update...</translation>
    </message>
    <message>
        <source>ОТМЕНА</source>
        <translation>CANCEL</translation>
    </message>
</context>
</TS>
