<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>MainWindow</name>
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
</TS>
