<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>GraphForm</name>
    <message>
        <source>Канал %i</source>
        <translation>Channel %i</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Порядок фильтра:</source>
        <translation>Filter order:</translation>
    </message>
    <message>
        <source>Отображать сигнал в диапазоне (Гц):</source>
        <translation>Show the signal in the band (Hz):</translation>
    </message>
    <message>
        <source>Время в графиках</source>
        <translation>Time in the charts</translation>
    </message>
    <message>
        <source>2 секунды</source>
        <translation>2 seconds</translation>
    </message>
    <message>
        <source>5 секунд</source>
        <translation>5 seconds</translation>
    </message>
    <message>
        <source>10 секунд</source>
        <translation>10 seconds</translation>
    </message>
    <message>
        <source>20 секунд</source>
        <translation>20 seconds</translation>
    </message>
    <message>
        <source>Значение по оси Y</source>
        <translation>Y axis values</translation>
    </message>
    <message>
        <source>Микровольты</source>
        <translation>Microvolts</translation>
    </message>
    <message>
        <source>Милливольты</source>
        <translation>Millivolts</translation>
    </message>
    <message>
        <source>Вольты</source>
        <translation>Volts</translation>
    </message>
    <message>
        <source>Автомаштабирование</source>
        <translation>Autoscale</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <source>Номер канала:</source>
        <translation>Channel number:</translation>
    </message>
    <message>
        <source>Не выбран</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <source>Очистить
графики</source>
        <translation>Clear
charts</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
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
        <translation>Attention</translation>
    </message>
    <message>
        <source>Не удалось запустить файл %1</source>
        <translation>Could not start the file %1</translation>
    </message>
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
    <name>PresentationForm</name>
    <message>
        <source>Пример</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Я: СООБЩЕНИЕ 1</source>
        <translation>Me: MESSAGE 1</translation>
    </message>
    <message>
        <source>сообщение 2</source>
        <translation>message 2</translation>
    </message>
    <message>
        <source>Я: СООБЩЕНИЕ 3</source>
        <translation>Me: MESSAGE 3</translation>
    </message>
    <message>
        <source>сообщение 4</source>
        <translation>message 4</translation>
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
<context>
    <name>CalibrationForm</name>
    <message>
        <source>Калибровка</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Повтор</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>В чат</source>
        <translation>To chat</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>ОТДОХНИТЕ! СТАРТ ЧЕРЕЗ %i</source>
        <translation>TAKE A REST! START IN %i</translation>
    </message>
    <message>
        <source>СТАРТ ЧЕРЕЗ %i</source>
        <translation>START IN %i</translation>
    </message>
    <message>
        <source>Отсутствует связь с сервером!</source>
        <translation>No connection to the server!</translation>
    </message>
    <message>
        <source>Неверный логин/пароль для связи с сервером!</source>
        <translation>Wrong login/password for the server!</translation>
    </message>
    <message>
        <source>Не получен ответ классификатора!</source>
        <translation>No answer from the classifier!</translation>
    </message>
    <message>
        <source>Точность калибровки %1/%2</source>
        <translation>Calibration accuracy %1/%2</translation>
    </message>
    <message>
        <source>Следующие контакты отошли: </source>
        <translation>The following contacts came off: </translation>
    </message>
    <message>
        <source>ЭЭГ не отвечает!</source>
        <translation>The EEG does not respond!</translation>
    </message>
    <message>
        <source>Жду результатов калибровки...</source>
        <translation>Waiting for the calibration results...</translation>
    </message>
</context>
</TS>
