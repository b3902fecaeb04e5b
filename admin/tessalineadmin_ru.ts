<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>GraphForm</name>
    <message>
        <source>Канал %i</source>
        <translation>Канал %i</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Порядок фильтра:</source>
        <translation>Порядок фильтра:</translation>
    </message>
    <message>
        <source>Отображать сигнал в диапазоне (Гц):</source>
        <translation>Отображать сигнал в диапазоне (Гц):</translation>
    </message>
    <message>
        <source>Время в графиках</source>
        <translation>Время в графиках</translation>
    </message>
    <message>
        <source>2 секунды</source>
        <translation>2 секунды</translation>
    </message>
    <message>
        <source>5 секунд</source>
        <translation>5 секунд</translation>
    </message>
    <message>
        <source>10 секунд</source>
        <translation>10 секунд</translation>
    </message>
    <message>
        <source>20 секунд</source>
        <translation>20 секунд</translation>
    </message>
    <message>
        <source>Значение по оси Y</source>
        <translation>Значение по оси Y</translation>
    </message>
    <message>
        <source>Микровольты</source>
        <translation>Микровольты</translation>
    </message>
    <message>
        <source>Милливольты</source>
        <translation>Милливольты</translation>
    </message>
    <message>
        <source>Вольты</source>
        <translation>Вольты</translation>
    </message>
    <message>
        <source>Автомаштабирование</source>
        <translation>Автомаштабирование</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <source>Номер канала:</source>
        <translation>Номер канала:</translation>
    </message>
    <message>
        <source>Не выбран</source>
        <translation>Не выбран</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <source>Очистить
графики</source>
        <translation>Очистить
графики</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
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
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Не удалось запустить файл %1</source>
        <translation>Не удалось запустить файл %1</translation>
    </message>
    <message>
        <source>Обнаружена новая версия!
Обновление начнется после нажатия на кнопку ОК.
Загрузка файлов может занять некоторое время.</source>
        <translation>Обнаружена новая версия!
Обновление начнется после нажатия на кнопку ОК.
Загрузка файлов может занять некоторое время.</translation>
    </message>
    <message>
        <source>Не удалось загрузить или проверить обновление.
Работа продолжится с текущей версией.</source>
        <translation>Не удалось загрузить или проверить обновление.
Работа продолжится с текущей версией.</translation>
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
<context>
    <name>StartWindow</name>
    <message>
        <source>Управление Tessaline</source>
        <translation>Управление Tessaline</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>Посмотреть инструкцию пользователя</source>
        <translation>Посмотреть инструкцию пользователя</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Идет подготовка к подключению ЭЭГ...</source>
        <translation>Идет подготовка к подключению ЭЭГ...</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Включена эмуляция веб-сервиса и/или классификатора</source>
        <translation>Включена эмуляция веб-сервиса и/или классификатора</translation>
    </message>
    <message>
        <source>Идет проверка связи с сервером...</source>
        <translation>Идет проверка связи с сервером...</translation>
    </message>
    <message>
        <source>Ошибка инициализации подключения к веб-сервису</source>
        <translation>Ошибка инициализации подключения к веб-сервису</translation>
    </message>
    <message>
        <source>Нет доступа к классификатору</source>
        <translation>Нет доступа к классификатору</translation>
    </message>
    <message>
        <source>Нет доступа к веб-сервису</source>
        <translation>Нет доступа к веб-сервису</translation>
    </message>
    <message>
        <source>Вклчючена эмуляция гарнитуры</source>
        <translation>Вклчючена эмуляция гарнитуры</translation>
    </message>
    <message>
        <source>Идет подключение к гарнитуре...</source>
        <translation>Идет подключение к гарнитуре...</translation>
    </message>
    <message>
        <source>Подключено!</source>
        <translation>Подключено!</translation>
    </message>
    <message>
        <source>Идет подготовка подключения к гарнитуре...</source>
        <translation>Идет подготовка подключения к гарнитуре...</translation>
    </message>
    <message>
        <source>
Внимание! Очень низкий заряд аккумулятора!</source>
        <translation>
Внимание! Очень низкий заряд аккумулятора!</translation>
    </message>
    <message>
        <source>
Критически низкий заряд аккумулятора!</source>
        <translation>
Критически низкий заряд аккумулятора!</translation>
    </message>
    <message>
        <source>
Необходимо поправить следующие электроды: </source>
        <translation>
Необходимо поправить следующие электроды: </translation>
    </message>
    <message>
        <source>Потеряна связь с гарнитурой.
Подготовка к повторному подключению...</source>
        <translation>Потеряна связь с гарнитурой.
Подготовка к повторному подключению...</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Не удалось открыть инструкцию пользователя</source>
        <translation>Не удалось открыть инструкцию пользователя</translation>
    </message>
</context>
<context>
    <name>TessalineLauncher</name>
    <message>
        <source>Загружено %1 из %2 МБайт</source>
        <translation>Загружено %1 из %2 МБайт</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Обновление...</source>
        <translation>Обновление...</translation>
    </message>
    <message>
        <source>Идет скачивание обновления...</source>
        <translation>Идет скачивание обновления...</translation>
    </message>
    <message>
        <source>ОТМЕНА</source>
        <translation>ОТМЕНА</translation>
    </message>
</context>
<context>
    <name>CalibrationForm</name>
    <message>
        <source>Калибровка</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Повтор</source>
        <translation>Повтор</translation>
    </message>
    <message>
        <source>В чат</source>
        <translation>В чат</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>ОТДОХНИТЕ! СТАРТ ЧЕРЕЗ %i</source>
        <translation>ОТДОХНИТЕ! СТАРТ ЧЕРЕЗ %i</translation>
    </message>
    <message>
        <source>СТАРТ ЧЕРЕЗ %i</source>
        <translation>СТАРТ ЧЕРЕЗ %i</translation>
    </message>
    <message>
        <source>Отсутствует связь с сервером!</source>
        <translation>Отсутствует связь с сервером!</translation>
    </message>
    <message>
        <source>Неверный логин/пароль для связи с сервером!</source>
        <translation>Неверный логин/пароль для связи с сервером!</translation>
    </message>
    <message>
        <source>Не получен ответ классификатора!</source>
        <translation>Не получен ответ классификатора!</translation>
    </message>
    <message>
        <source>Точность калибровки %1/%2</source>
        <translation>Точность калибровки %1/%2</translation>
    </message>
    <message>
        <source>Следующие контакты отошли: </source>
        <translation>Следующие контакты отошли: </translation>
    </message>
    <message>
        <source>ЭЭГ не отвечает!</source>
        <translation>ЭЭГ не отвечает!</translation>
    </message>
    <message>
        <source>Жду результатов калибровки...</source>
        <translation>Жду результатов калибровки...</translation>
    </message>
</context>
</TS>
