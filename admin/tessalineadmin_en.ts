<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CustomScreenDesignerTab</name>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Дизайнер кастомных экранов</source>
        <translation>Custom screen designer</translation>
    </message>
    <message>
        <source>Создать новый</source>
        <translation>Create new</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Загрузить из файла</source>
        <translation>Load from file</translation>
    </message>
    <message>
        <source>Экран: %1</source>
        <translation>Screen: %1</translation>
    </message>
    <message>
        <source>Кнопка #%1</source>
        <translation>Button #%1</translation>
    </message>
    <message>
        <source>Сообщение будет отображено при нажатии на кнопку #%1</source>
        <translation>The message shown when the button #%1 is chosen</translation>
    </message>
    <message>
        <source>Текст кнопки содержит символ, который нельзя записать в файл экрана. Файл не изменён:
%1</source>
        <translation>A button text holds a character that cannot be written to a screen file. The file is unchanged:
%1</translation>
    </message>
    <message>
        <source>Не удалось записать экран в файл:
%1
Изменение сохранено в дизайнере и будет записано при следующем изменении.</source>
        <translation>The screen could not be written to the file:
%1
The change is kept in the designer and will be written with the next change.</translation>
    </message>
    <message>
        <source>Файл экрана %1 прочитан не полностью: ошибка XML в строке %2, столбце %3.
Показано то, что прочитано до ошибки. Перед первым изменением файл будет сохранён рядом с расширением .broken.</source>
        <translation>The screen file %1 was not read completely: XML error in line %2, column %3.
What was read before the error is shown. Before the first change the file is kept beside itself with the extension .broken.</translation>
    </message>
    <message>
        <source>Файл экрана %1 не открыт: в нём больше %2 строк или столбцов.</source>
        <translation>The screen file %1 was not opened: it has more than %2 rows or columns.</translation>
    </message>
    <message>
        <source>Файл экрана %1 не удалось прочитать.</source>
        <translation>The screen file %1 could not be read.</translation>
    </message>
    <message>
        <source>Все кнопки скрыты</source>
        <translation>All buttons hidden</translation>
    </message>
    <message>
        <source>Все кнопки на экране скрыты!</source>
        <translation>All buttons on the screen are hidden!</translation>
    </message>
    <message>
        <source>Недопустимое имя экрана: %1</source>
        <translation>Invalid screen name: %1</translation>
    </message>
    <message>
        <source>Файл уже существует</source>
        <translation>File already exists</translation>
    </message>
    <message>
        <source>Файл экрана с таким названием уже существует, заменить его?</source>
        <translation>A screen file with this name already exists. Replace it?</translation>
    </message>
    <message>
        <source>Выберите файл с данными экрана</source>
        <translation>Choose the file with the screen data</translation>
    </message>
    <message>
        <source>XML Files (*.xml)</source>
        <translation>XML Files (*.xml)</translation>
    </message>
    <message>
        <source>Ошибка выбора файла</source>
        <translation>File selection error</translation>
    </message>
    <message>
        <source>Файл должен находиться в папке:
</source>
        <translation>The file must be in the folder:
</translation>
    </message>
</context>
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
        <translation>Respondent</translation>
    </message>
    <message>
        <source>Логин:</source>
        <translation>Login:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Интерфейсы</source>
        <translation>Interfaces</translation>
    </message>
    <message>
        <source>Сбросить настройки</source>
        <translation>Reset settings</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Адрес веб-сервера:</source>
        <translation>Web server address:</translation>
    </message>
    <message>
        <source>Посмотреть инструкцию пользователя</source>
        <translation>View the user guide</translation>
    </message>
    <message>
        <source>Выключить звуки</source>
        <translation>Turn sounds off</translation>
    </message>
    <message>
        <source>Сохранить
интерфейс как...</source>
        <translation>Save
interface as...</translation>
    </message>
    <message>
        <source>Загрузить интерфейс
из файла</source>
        <translation>Load interface
from file</translation>
    </message>
    <message>
        <source>Сохранить интерфейс
в файл</source>
        <translation>Save interface
to file</translation>
    </message>
    <message>
        <source>Tessaline, версия %1
© %2, Tessaline</source>
        <translation>Tessaline, version %1
© %2, Tessaline</translation>
    </message>
    <message>
        <source>Сброс настроек</source>
        <translation>Reset settings</translation>
    </message>
    <message>
        <source>Вы действительно хотите сбросить настройки?
Текущая конфигурация будет полностью утеряна.</source>
        <translation>Do you really want to reset the settings?
The current configuration will be lost completely.</translation>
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
    <name>SettingsWindow</name>
    <message>
        <source>Настройки Tessaline</source>
        <translation>Tessaline settings</translation>
    </message>
    <message>
        <source>Основные</source>
        <translation>General</translation>
    </message>
    <message>
        <source>EEG</source>
        <translation>EEG</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Клавиатура</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>Окна</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>Кнопки</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <source>Диалог</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Картинка вспышки</source>
        <translation>Flash picture</translation>
    </message>
    <message>
        <source>Отладка</source>
        <translation>Debugging</translation>
    </message>
    <message>
        <source>Классификатор</source>
        <translation>Classifier</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Дизайнер экранов</source>
        <translation>Screen designer</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ЭЭГ инфо</source>
        <translation>EEG info</translation>
    </message>
    <message>
        <source>Калибровка</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Показать
образец</source>
        <translation>Show
sample</translation>
    </message>
    <message>
        <source>Показать
сигналы</source>
        <translation>Show
signals</translation>
    </message>
    <message>
        <source>ЧАТ</source>
        <translation>CHAT</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>В конфигурацию были внесены изменения, для корректной работы необходимо сохранить изменения до выполнения текущего действия.
Сохранить конфигурацию или отменить действие?</source>
        <translation>The configuration has been changed; to work correctly the changes must be saved before the current action.
Save the configuration or cancel the action?</translation>
    </message>
    <message>
        <source>В игре Мемори получается нечетное число ячеек. Количество колонок будет уменьшено на 1</source>
        <translation>The memory game would have an odd number of cells. The number of columns will be reduced by 1</translation>
    </message>
    <message>
        <source>В игре Мемори получается нечетное число ячеек. Количество строк будет уменьшено на 1</source>
        <translation>The memory game would have an odd number of cells. The number of rows will be reduced by 1</translation>
    </message>
    <message>
        <source>Ошибка сохранения файла</source>
        <translation>Error saving the file</translation>
    </message>
    <message>
        <source>Данные сохранены</source>
        <translation>Data saved</translation>
    </message>
    <message>
        <source>В конфигурацию были внесены изменения, сохранить конфигурацию?</source>
        <translation>The configuration has been changed. Save the configuration?</translation>
    </message>
    <message>
        <source>Сохранение...</source>
        <translation>Saving...</translation>
    </message>
    <message>
        <source>Введите имя новой схемы:</source>
        <translation>Enter the name of the new scheme:</translation>
    </message>
    <message>
        <source>Ошибка чтения файла</source>
        <translation>Error reading the file</translation>
    </message>
    <message>
        <source>Не могу удалить последнюю схему!</source>
        <translation>Cannot delete the last scheme!</translation>
    </message>
    <message>
        <source>Действительно удалить выбранную схему?</source>
        <translation>Really delete the selected scheme?</translation>
    </message>
    <message>
        <source>Выберите картинку</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <source>Графический файл должен находиться в одной папке с исполняемым.</source>
        <translation>The picture file must be in the same folder as the program.</translation>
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
    <name>ButtonParamsTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Цвет надписи в нормальном сост.:</source>
        <translation>Caption colour, normal state:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Цвет надписи при стимуляции</source>
        <translation>Caption colour while flashed</translation>
    </message>
    <message>
        <source>Цвет надписи в неактивном сост.:</source>
        <translation>Caption colour, inactive state:</translation>
    </message>
    <message>
        <source>Цвет кнопки в нормальном сост.:</source>
        <translation>Button colour, normal state:</translation>
    </message>
    <message>
        <source>Цвет кнопки в подсвеченном сост.:</source>
        <translation>Button colour, flashed state:</translation>
    </message>
    <message>
        <source>Текст в кнопке</source>
        <translation>Button text</translation>
    </message>
    <message>
        <source>Текст в кнопке быстрого набора:</source>
        <translation>Quick-input button text:</translation>
    </message>
    <message>
        <source>Толщина рамки при демо:</source>
        <translation>Demonstration border width:</translation>
    </message>
    <message>
        <source>Толщина рамки у кнопки:</source>
        <translation>Button border width:</translation>
    </message>
    <message>
        <source>Цвет кнопки в неактивном сост.:</source>
        <translation>Button colour, inactive state:</translation>
    </message>
    <message>
        <source>Цвет рамки у кнопки при демонстрации:</source>
        <translation>Button border colour during demonstration:</translation>
    </message>
    <message>
        <source>Цвет рамки у кнопки в неактивном состоянии:</source>
        <translation>Button border colour, inactive state:</translation>
    </message>
    <message>
        <source>Цвет рамки у кнопки в подсвеченном сост.:</source>
        <translation>Button border colour, flashed state:</translation>
    </message>
    <message>
        <source>Цвет рамки у кнопки в нормальном сост.:</source>
        <translation>Button border colour, normal state:</translation>
    </message>
</context>
<context>
    <name>ClassificatorTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Настройка протокола UDP</source>
        <translation>UDP protocol settings</translation>
    </message>
    <message>
        <source>IP адрес клиента</source>
        <translation>Client IP address</translation>
    </message>
    <message>
        <source>IP адрес классификатора</source>
        <translation>Classifier IP address</translation>
    </message>
    <message>
        <source>Порт классификатора</source>
        <translation>Classifier port</translation>
    </message>
    <message>
        <source>Порт клиента</source>
        <translation>Client port</translation>
    </message>
    <message>
        <source>Использовать протокол HTTP вместо UDP</source>
        <translation>Use HTTP instead of UDP</translation>
    </message>
    <message>
        <source>Параметры классификатора (проткол HTTP)</source>
        <translation>Classifier parameters (HTTP protocol)</translation>
    </message>
    <message>
        <source>Доступные классификаторы:</source>
        <translation>Available classifiers:</translation>
    </message>
</context>
<context>
    <name>DebugTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Эмулятор ЭЭГ</source>
        <translation>EEG emulator</translation>
    </message>
    <message>
        <source>Эмулятор WebService</source>
        <translation>WebService emulator</translation>
    </message>
    <message>
        <source>Эмулятор классификатора</source>
        <translation>Classifier emulator</translation>
    </message>
    <message>
        <source>Игнорировать отвал электродов</source>
        <translation>Ignore electrode loss</translation>
    </message>
</context>
<context>
    <name>DialogParamsTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Обратный отсчет (сек)</source>
        <translation>Countdown (s)</translation>
    </message>
    <message>
        <source>Цвет текста в диалоге с отсчетом</source>
        <translation>Text colour of the countdown dialog</translation>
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
        <translation>Form</translation>
    </message>
    <message>
        <source>Устройство:</source>
        <translation>Device:</translation>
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
        <translation>EEG port number:</translation>
    </message>
    <message>
        <source>Enabled electrodes:</source>
        <translation>Enabled electrodes:</translation>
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
        <translation>Connect EEG</translation>
    </message>
    <message>
        <source>Отключить ЭЭГ</source>
        <translation>Disconnect EEG</translation>
    </message>
    <message>
        <source>Номер порта ЭЭГ</source>
        <translation>EEG port number</translation>
    </message>
    <message>
        <source>IP адрес ЭЭГ</source>
        <translation>EEG IP address</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Не могу подключиться к ЭЭГ устройству!</source>
        <translation>Cannot connect to the EEG device!</translation>
    </message>
</context>
<context>
    <name>FlashPicTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Использовать картинку во время стимуляции</source>
        <translation>Use a picture during stimulation</translation>
    </message>
    <message>
        <source>Картинка стимуляции</source>
        <translation>Stimulation picture</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Отступ картинки</source>
        <translation>Picture margin</translation>
    </message>
    <message>
        <source>Проз-ть наложения на картинку (%):</source>
        <translation>Overlay opacity on the picture (%):</translation>
    </message>
    <message>
        <source>Цвет наложения на картинку</source>
        <translation>Overlay colour on the picture</translation>
    </message>
</context>
<context>
    <name>GameConfigurationTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Запускать игру</source>
        <translation>Run the game</translation>
    </message>
    <message>
        <source>Перед калибровкой</source>
        <translation>Before the calibration</translation>
    </message>
    <message>
        <source>Никогда</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>Настройки для уровня</source>
        <translation>Settings for level</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Отображение стимула (мс)</source>
        <translation>Stimulus display (ms)</translation>
    </message>
    <message>
        <source>Задержка после отображения (мс)</source>
        <translation>Delay after display (ms)</translation>
    </message>
    <message>
        <source>Калибровка:</source>
        <translation>Calibration:</translation>
    </message>
    <message>
        <source>Количество букв</source>
        <translation>Number of letters</translation>
    </message>
    <message>
        <source>Количество циклов</source>
        <translation>Number of cycles</translation>
    </message>
    <message>
        <source>Качество калибровки для перехода на новый уровень</source>
        <translation>Calibration quality to reach the next level</translation>
    </message>
    <message>
        <source>Для целевого стимула</source>
        <translation>For the target stimulus</translation>
    </message>
    <message>
        <source>Для не целевого стимула</source>
        <translation>For the non-target stimulus</translation>
    </message>
    <message>
        <source>Мемори</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>Сразу после калибровки запускать игру “Мемори”</source>
        <translation>Start the “Memory” game right after the calibration</translation>
    </message>
    <message>
        <source>Использовать рубашку в карточках</source>
        <translation>Use card backs</translation>
    </message>
    <message>
        <source>Пауза после открытия второй карточки (сек)</source>
        <translation>Pause after the second card is turned (s)</translation>
    </message>
    <message>
        <source>Таймаут стартового экрана (сек)</source>
        <translation>Start screen time-out (s)</translation>
    </message>
    <message>
        <source>Время отображения рекордов (сек)</source>
        <translation>Records display time (s)</translation>
    </message>
    <message>
        <source>Типы картинок</source>
        <translation>Picture kinds</translation>
    </message>
    <message>
        <source>Фрукты</source>
        <translation>Fruits</translation>
    </message>
    <message>
        <source>Животные</source>
        <translation>Animals</translation>
    </message>
    <message>
        <source>Цвет картинок</source>
        <translation>Picture colour</translation>
    </message>
    <message>
        <source>Цветные</source>
        <translation>Coloured</translation>
    </message>
    <message>
        <source>Черно-белые</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>Количество строк в игре</source>
        <translation>Rows in the game</translation>
    </message>
    <message>
        <source>Количество столбцов в игре</source>
        <translation>Columns in the game</translation>
    </message>
</context>
<context>
    <name>KeyboardTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Клавиатура в калибровке</source>
        <translation>Keyboard in the calibration</translation>
    </message>
    <message>
        <source>Аналогичная клавиатуре чата</source>
        <translation>Same as the chat keyboard</translation>
    </message>
    <message>
        <source>Калибровка с картинками</source>
        <translation>Calibration with pictures</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Стандартная</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>3 клавиатуры</source>
        <translation>3 keyboards</translation>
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
        <translation>Sector</translation>
    </message>
    <message>
        <source>Повторения</source>
        <translation>Repetitions</translation>
    </message>
    <message>
        <source>Количество букв</source>
        <translation>Number of letters</translation>
    </message>
    <message>
        <source>Количество циклов</source>
        <translation>Number of cycles</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Отображение стумла (мс)</source>
        <translation>Stimulus display (ms)</translation>
    </message>
    <message>
        <source>Задержка после отображения (мс)</source>
        <translation>Delay after display (ms)</translation>
    </message>
    <message>
        <source>Отдых в процессе калибровки (сек)</source>
        <translation>Rest during the calibration (s)</translation>
    </message>
    <message>
        <source>Использовать алгоритм шахматной парадигмы для подсветок</source>
        <translation>Use the checkerboard paradigm for flashing</translation>
    </message>
    <message>
        <source>Количество подсвечиваемых стимулов (шт)</source>
        <translation>Number of stimuli flashed together</translation>
    </message>
</context>
<context>
    <name>WinParamsTab</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Общий цвет фона экрана</source>
        <translation>Screen background colour</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Цвет в окнах с текстом</source>
        <translation>Colour of the text windows</translation>
    </message>
    <message>
        <source>Цвет текста в окне ввода текста</source>
        <translation>Text colour of the input window</translation>
    </message>
    <message>
        <source>Цвет рамки окна с текстом</source>
        <translation>Border colour of the text windows</translation>
    </message>
    <message>
        <source>Цвет текста при удалении</source>
        <translation>Colour of text being deleted</translation>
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
<context>
    <name>CreateOrChangeCustomScreenDialog</name>
    <message>
        <source>Настройка экрана</source>
        <translation>Screen settings</translation>
    </message>
    <message>
        <source>Имя файла:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Размер матрицы</source>
        <translation>Grid size</translation>
    </message>
    <message>
        <source>Строк:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>Столбцов:</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>Размер кнопок</source>
        <translation>Button size</translation>
    </message>
    <message>
        <source>Ширина:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Отступ от краев экрана</source>
        <translation>Margin from the screen edges</translation>
    </message>
    <message>
        <source>По оси X:</source>
        <translation>Along X:</translation>
    </message>
    <message>
        <source>По оси Y:</source>
        <translation>Along Y:</translation>
    </message>
    <message>
        <source>Одиночные подсветки</source>
        <translation>Single highlights</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ошибка ввода...</source>
        <translation>Input error...</translation>
    </message>
    <message>
        <source>Размер кнопок был изменен автоматически!</source>
        <translation>The button size was changed automatically!</translation>
    </message>
    <message>
        <source>Не введено имя</source>
        <translation>No name entered</translation>
    </message>
    <message>
        <source>Для создания экрана необходимо ввести его имя!</source>
        <translation>Enter a name to create the screen!</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Кнопки не помещаются на экране: уменьшите число строк или столбцов или отступы.</source>
        <translation>The buttons do not fit on the screen: reduce the number of rows or columns or the margins.</translation>
    </message>
</context>
<context>
    <name>EditCustomButtonDialog</name>
    <message>
        <source>Редактирование кнопки</source>
        <translation>Edit button</translation>
    </message>
    <message>
        <source>Заголовок:</source>
        <translation>Caption:</translation>
    </message>
    <message>
        <source>Текст для отображения в кнопке</source>
        <translation>Text shown in the button</translation>
    </message>
    <message>
        <source>Сообщение:</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Сообщение, которое будет отображаться на экране (если в поле "&lt;span style=" font-weight:600; font-style:italic;"&gt;Переход на экран&lt;/span&gt;" выбран пункт "&lt;span style=" font-weight:600;"&gt;no screen&lt;/span&gt;")&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;The message shown on the screen (when "&lt;span style=" font-weight:600; font-style:italic;"&gt;Go to screen&lt;/span&gt;" is set to "&lt;span style=" font-weight:600;"&gt;no screen&lt;/span&gt;")&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Отправить
контакту:</source>
        <translation>Send to
contact:</translation>
    </message>
    <message>
        <source>Отправлять сообщение контакту</source>
        <translation>Send the message to a contact</translation>
    </message>
    <message>
        <source>Обновить список</source>
        <translation>Refresh the list</translation>
    </message>
    <message>
        <source>Картинка:</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Картинка при
подсветке:</source>
        <translation>Picture when
highlighted:</translation>
    </message>
    <message>
        <source>Переход
на экран:</source>
        <translation>Go to
screen:</translation>
    </message>
    <message>
        <source>При выборе кнопки переходить на другой экран или выводить сообщение</source>
        <translation>When the button is chosen, go to another screen or show the message</translation>
    </message>
    <message>
        <source>Скрывать кнопку при работе в Тессалине</source>
        <translation>Hide the button when working in Tessaline</translation>
    </message>
    <message>
        <source>Скрыта</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Кнопка была изменена</source>
        <translation>The button was changed</translation>
    </message>
    <message>
        <source>В кнопку были внесены изменения, сохранить их?</source>
        <translation>The button has been changed. Save the changes?</translation>
    </message>
    <message>
        <source>Выберите картинку</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Не удалось скопировать картинку в папку картинок экранов!</source>
        <translation>The picture could not be copied into the screens' picture folder!</translation>
    </message>
    <message>
        <source>Включена эмуляция веб-сервера, обновление списка невозможно!</source>
        <translation>Web server emulation is on; the list cannot be refreshed!</translation>
    </message>
    <message>
        <source>Не могу подключиться к веб-серверу!</source>
        <translation>Cannot connect to the web server!</translation>
    </message>
    <message>
        <source>Неверный логин/пароль для связи с сервером!</source>
        <translation>Wrong login or password for the server!</translation>
    </message>
    <message>
        <source>Не могу получить список контактов!</source>
        <translation>Cannot get the contact list!</translation>
    </message>
</context>
</TS>
